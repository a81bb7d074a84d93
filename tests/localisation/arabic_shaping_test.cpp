/*
 * Compares the output of host::shape_arabic with fixed strings of presentation forms. The function
 * takes text in reading order and returns it in drawing order, with joined letter forms, ligatures
 * and Arabic-Indic digits already chosen. Further tests check that a second pass changes nothing
 * and that bad bytes are replaced.
 */
#include "host/arabic_shaper.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Expected strings are in visual order, left to right as drawn.
TEST(ArabicShaping, GoldenStrings) {
    struct Case {
        const char* name;
        const char* logical;
        const char* visual;
    };
    // The second case is seen, lam, alef, meem. Seen takes its initial form, lam and alef merge
    // into a final ligature, and meem stands isolated because alef does not join to the left.
    // Reversed for drawing, meem comes first.
    const Case cases[] = {
        {"isolated lam-alef, no filler left", "لا", "\uFEFB"},
        {"final lam-alef after a joining letter", "سلام", "\uFEE1\uFEFC\uFEB3"},
        {"lam with alef hamza above", "لأن", "\uFEE5\uFEF7"},
        {"tashkeel dropped, forms as without it", "مَرْحَبًا", "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        {"shadda and superscript alef dropped", "هٰذَّا", "\uFE8D\uFEAC\uFEEB"},
        {"digits become Arabic-Indic and keep their order", "رقم 2024",
         "\u0662\u0660\u0662\u0664 \uFEE2\uFED7\uFEAD"},
        {"a Latin name keeps its order inside Arabic", "مرحبا Vintaro",
         "Vintaro \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        {"brackets are mirrored around a Latin word", "هل [appname]؟",
         "\u061F[appname] \uFEDE\uFEEB"},
        {"each line is reordered on its own", "لا\nسلام", "\uFEFB\n\uFEE1\uFEFC\uFEB3"},
        {"text without Arabic only changes its digits", "Level 3", "Level \u0663"},
        {"empty text", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(host::shape_arabic(c.logical), c.visual);
    }
}

TEST(ArabicShaping, ShapedTextIsNotShapedAgain) {
    for (const char* logical : {"سلام عليكم 12", "مرحبا\nبك"}) {
        std::string once = host::shape_arabic(logical);
        // A second pass must neither reverse the letters back nor disturb the digits, with one
        // line or two.
        EXPECT_EQ(host::shape_arabic(once), once);
    }
}

TEST(ArabicShaping, InvalidUtf8IsReplaced) {
    // The bad byte is first in reading order, so its replacement ends up rightmost, after the
    // ligature.
    EXPECT_EQ(host::shape_arabic("\xFF"
                                 "لا"),
              "\uFEFB\uFFFD");
}

} // namespace
