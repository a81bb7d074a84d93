/*
 * Checks text drawing by rendering real strings and measuring the pixels that come back, with no
 * stored reference images. The fixture tests share one engine: draw() turns a render result into
 * an image, and the small helpers above it find ink by reading the alpha bytes. The expected
 * families are Noto fonts by name, so results depend on the fonts the engine finds. Two further
 * tests build engines of their own to check creation and teardown. The last three need no font at
 * all: they feed decoding and run splitting directly, with made-up glyph tables where fonts would
 * be.
 */
#include "host/sdl/font_fallback.h"
#include "host/sdl/text_engine.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace host {
namespace {

// Opaque on purpose for the pixel tests: with an alpha of 128 or less, no pixel would pass the ">
// 128" test in lowest_solid_row.
constexpr Color32 k_ink{20, 40, 60, 255};

// Pixels are four bytes each, row after row without padding, with alpha last. In an image 10 wide,
// x = 3 and y = 2 give (2 * 10 + 3) * 4 + 3 = byte 95. There is no bounds check, so callers must
// keep x and y inside the image.
std::uint8_t alpha(const TextImage& image, int x, int y) {
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

// Starting at byte 3 and stepping by 4 visits the alpha bytes alone, so color left in transparent
// pixels does not count as ink. An image without pixels gives false.
bool has_visible_pixels(const TextImage& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 0) {
            return true;
        }
    }
    return false;
}

// Leftmost and rightmost columns with ink between two rows (end excluded).
std::optional<std::pair<int, int>> ink_columns(const TextImage& image, int row_begin, int row_end) {
    // The start values lie outside the image on both sides, so the first inked pixel sets both
    // ends at once, and a right end still at -1 afterwards means no ink was found.
    int left = image.width;
    int right = -1;
    for (int y = row_begin; y < row_end; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (alpha(image, x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (right < 0) {
        return std::nullopt;
    }
    return std::pair{left, right};
}

// Lowest row holding solid ink between two columns (end excluded), or -1.
int lowest_solid_row(const TextImage& image, int col_begin, int col_end) {
    int lowest = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = col_begin; x < col_end; ++x) {
            // Faint antialiased edge pixels are passed over, since they would shift the result by
            // a row. Rows are visited from top to bottom, so the last assignment is the lowest
            // row.
            if (alpha(image, x, y) > 128) {
                lowest = y;
            }
        }
    }
    return lowest;
}

// True as soon as one run uses the family. It says nothing about which characters that run holds,
// so tests that care about this look at the runs themselves.
bool uses_family(const std::vector<TextRun>& runs, const std::string& family) {
    return std::any_of(runs.begin(), runs.end(),
                       [&](const TextRun& run) { return run.family == family; });
}

// One engine serves the whole suite, so any state it keeps, such as loaded fonts, carries over
// from one test to the next. Tests must not depend on starting with a new engine.
class TextEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto created = TextEngine::create();
        ASSERT_TRUE(created.ok()) << created.error();
        // Ownership passes from the smart pointer to the raw static pointer, and TearDownTestSuite
        // deletes it. If creation failed, the assertion above has already returned and the pointer
        // stays null.
        s_engine = std::move(created.value()).release();
    }
    static void TearDownTestSuite() {
        delete s_engine;
        s_engine = nullptr;
    }
    // A fatal failure here makes GoogleTest skip the test body, so engine() is not reached with a
    // null pointer.
    void SetUp() override { ASSERT_NE(s_engine, nullptr); }

    TextEngine& engine() { return *s_engine; }

    // A failed render is recorded as a test failure, but the caller still gets a
    // default-constructed image and carries on. Tests that expect an error or an empty result call
    // render() directly instead.
    TextImage draw(std::string_view text, FontFace face = FontFace::Ordinary, int size = 32,
                   TextAlign align = TextAlign::Center, Color32 color = k_ink) {
        auto image = engine().render(text, face, size, color, align);
        EXPECT_TRUE(image.ok()) << image.error();
        return image.ok() ? std::move(image.value()) : TextImage{};
    }

    static TextEngine* s_engine;
};

TextEngine* TextEngineTest::s_engine = nullptr;

// "Colour the picture" (or close to it) in each interface language, with the language's
// own name. The Arabic line is given as the shaper hands it over: presentation forms in
// visual order ("العربية: لون الصورة" shaped, then reversed).
struct LanguageCase {
    // Used as the trace label alone, so a failure in the loop names its language.
    const char* language;
    const char* text;
    FontFace face;
    // At least one run must use this family. Other runs of the same text may come from other
    // fonts, as the digit and colon in the Thai line do.
    const char* main_family; // the font that must draw the language's own letters
};

// Only the Thai row asks for the Thai face. The Arabic, Chinese, Japanese and Korean rows ask for
// the ordinary face and so also test that its chain falls back to the right font.
const LanguageCase k_languages[] = {
    {"english", "English: Colour the picture", FontFace::Ordinary, "Noto Sans"},
    {"french", "Français : Colorie l’image", FontFace::Ordinary, "Noto Sans"},
    {"spanish", "Español: ¡Colorea el dibujo!", FontFace::Ordinary, "Noto Sans"},
    {"russian", "Русский: Раскрась картинку", FontFace::Ordinary, "Noto Sans"},
    {"portuguese", "Português: Pinte o desenho à mão", FontFace::Ordinary, "Noto Sans"},
    {"german", "Deutsch: Male das schöne Bild aus, groß und bunt", FontFace::Ordinary, "Noto Sans"},
    {"arabic",
     "\uFE93\uFEAD\uFEEE\uFEBC\uFEDF\uFE8D \uFEE5\uFEEE\uFEDF :"
     "\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D",
     FontFace::Ordinary, "Noto Sans Arabic"},
    {"dutch", "Nederlands: Kleur de tekening in", FontFace::Ordinary, "Noto Sans"},
    {"turkish", "Türkçe: Şu resmi güzelce boyayın", FontFace::Ordinary, "Noto Sans"},
    {"danish", "Dansk: Farvelæg den søde tegning på én gang", FontFace::Ordinary, "Noto Sans"},
    {"italian", "Italiano: Colora il disegno, è facile", FontFace::Ordinary, "Noto Sans"},
    {"vietnamese", "Tiếng Việt: Hãy tô màu bức tranh được chọn", FontFace::Ordinary, "Noto Sans"},
    {"malay", "Bahasa Melayu: Warnakan gambar ini", FontFace::Ordinary, "Noto Sans"},
    {"indonesian", "Bahasa Indonesia: Warnai gambar ini", FontFace::Ordinary, "Noto Sans"},
    {"thai", "ภาษาไทย: ระบายสีภาพนี้ 2 ครั้ง", FontFace::Thai, "Noto Sans Thai"},
    {"polish", "Polski: Pokoloruj śliczny, żółty obrazek", FontFace::Ordinary, "Noto Sans"},
    {"serbian", "Srpski: Oboji sliku i uživaj, đače", FontFace::Ordinary, "Noto Sans"},
    {"croatian", "Hrvatski: Oboji sliku šarenim bojama", FontFace::Ordinary, "Noto Sans"},
    {"chinese", "中文（繁體／简体）：給圖畫塗上顏色，给图画涂上颜色", FontFace::Ordinary,
     "Noto Sans CJK JP"},
    {"norwegian", "Norsk: Fargelegg bildet ditt nå", FontFace::Ordinary, "Noto Sans"},
    {"swedish", "Svenska: Färglägg den söta bilden", FontFace::Ordinary, "Noto Sans"},
    {"japanese", "日本語：イラストに色をぬろう", FontFace::Ordinary, "Noto Sans CJK JP"},
    {"czech", "Čeština: Vybarvi obrázek různými barvami", FontFace::Ordinary, "Noto Sans"},
    {"korean", "한국어: 그림을 색칠하세요", FontFace::Ordinary, "Noto Sans CJK JP"},
    {"hungarian", "Magyar: Színezd ki a gyönyörű képet", FontFace::Ordinary, "Noto Sans"},
    {"romanian", "Română: Colorează ilustrația și bucură-te", FontFace::Ordinary, "Noto Sans"},
};

// Takes each language through the four calls that must agree: missing_glyphs finds nothing, runs
// picks the expected font, render gives visible pixels, and measure reports the size that render
// produced.
TEST_F(TextEngineTest, EveryInterfaceLanguageDrawsWithoutMissingGlyphs) {
    for (const LanguageCase& c : k_languages) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(engine().missing_glyphs(c.text, c.face), std::vector<char32_t>{});
        EXPECT_TRUE(uses_family(engine().runs(c.text, c.face), c.main_family));

        const TextImage image = draw(c.text, c.face);
        EXPECT_GT(image.width, 0);
        EXPECT_GT(image.height, 0);
        EXPECT_TRUE(has_visible_pixels(image));
        // The buffer must match the dimensions exactly, as alpha() computes its offsets from the
        // width with no stride.
        EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
        // One line at 32 px: taller than the em, but not two lines' worth.
        EXPECT_GE(image.height, 32);
        EXPECT_LT(image.height, 64);
        // Layout done with measure() holds only if it gives the very size of the drawn image, so
        // this is an exact comparison and not a near one.
        EXPECT_EQ(engine().measure(c.text, c.face, 32), std::pair(image.width, image.height));
    }
}

TEST_F(TextEngineTest, ThaiLabelsTakeDigitsAndColonFromTheOrdinaryFont) {
    const std::vector<TextRun> runs = engine().runs("ภาษาไทย: 2 ครั้ง", FontFace::Thai);
    ASSERT_FALSE(runs.empty());
    // The text begins with a Thai letter, so the first run has to come from the face's own font.
    EXPECT_EQ(runs.front().family, "Noto Sans Thai");
    EXPECT_TRUE(uses_family(runs, "Noto Sans"));
    for (const TextRun& run : runs) {
        // A run has one font for all of its text, so a digit or colon swallowed by a neighbouring
        // Thai run would show up here with the Thai family.
        if (run.utf8.find_first_of(":2") != std::string::npos) {
            EXPECT_EQ(run.family, "Noto Sans") << run.utf8;
        }
    }
}

TEST_F(TextEngineTest, ThaiIsShapedAsThai) {
    // With Thai shaping, SARA AM is split and the tone mark is lifted above its circle;
    // shaped as no particular script, the mark sits where it would without SARA AM.
    auto ink_top_above_baseline = [&](const char* text) {
        const TextImage image = draw(text, FontFace::Thai, 48);
        // Scans single rows from the top, so the first row with ink is the highest point of the
        // text. With the baseline at row 50 and first ink at row 12, the result is 38. Measuring
        // from the baseline keeps images of different heights comparable.
        for (int y = 0; y < image.height; ++y) {
            if (ink_columns(image, y, y + 1)) {
                return image.baseline - y;
            }
        }
        return 0;
    };
    // The lift must exceed 4 pixels at size 48, so a rounding difference of a pixel or two does
    // not pass for shaping.
    EXPECT_GT(ink_top_above_baseline("น้ำ"), ink_top_above_baseline("น้") + 4);
}

TEST_F(TextEngineTest, MixedScriptLabelUsesSeveralFontsOnOneLine) {
    // Latin, Han, Arabic and Hangul in one string. The Han and Hangul parts share the CJK font, so
    // three families are expected for four scripts.
    const std::string label = "Abc 漢語 \uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D 한국어";
    EXPECT_TRUE(engine().missing_glyphs(label, FontFace::Ordinary).empty());
    const std::vector<TextRun> runs = engine().runs(label, FontFace::Ordinary);
    EXPECT_TRUE(uses_family(runs, "Noto Sans"));
    EXPECT_TRUE(uses_family(runs, "Noto Sans CJK JP"));
    EXPECT_TRUE(uses_family(runs, "Noto Sans Arabic"));
    // Each run carries the index of the line it belongs to. The label has no line break, so a
    // change of font must not raise that index.
    for (const TextRun& run : runs) {
        EXPECT_EQ(run.line, 0u);
    }

    const TextImage mixed = draw(label, FontFace::Ordinary, 40);
    const TextImage latin = draw("Abc", FontFace::Ordinary, 40);
    ASSERT_TRUE(has_visible_pixels(mixed));
    // The Arabic font's own line height is about 2.1 em; a mixed line must not take it.
    EXPECT_GE(mixed.height, latin.height);
    // The limit is 80 pixels, while 2.1 em at this size would be 84, so a line that took the
    // Arabic font's full height would fail.
    EXPECT_LT(mixed.height, 40 * 2);
}

TEST_F(TextEngineTest, RunsOfDifferentFontsShareOneBaseline) {
    // "H", an isolated alef from the Arabic font, "H". The Arabic font's ascent is far
    // larger than Noto Sans's, so setting runs by their tops would drop the alef by ~14 px.
    const int size = 48;
    const TextImage h = draw("H", FontFace::Ordinary, size);
    const TextImage mixed = draw("H\uFE8DH", FontFace::Ordinary, size);
    // Makes sure there are columns left between the two letters. With an H 36 wide and a mixed
    // image 84 wide, the alef is searched for in columns 36 to 47; without this check the range
    // could be empty and the search would give -1.
    ASSERT_GT(mixed.width, 2 * h.width);
    // Half the width of an H is enough to catch its left stem and stays clear of the alef.
    const int h_bottom = lowest_solid_row(mixed, 0, h.width / 2);
    const int alef_bottom = lowest_solid_row(mixed, h.width, mixed.width - h.width);
    // The two images may have their baselines at different rows, so the distance from the baseline
    // is compared and not the row itself.
    EXPECT_EQ(h_bottom - mixed.baseline, lowest_solid_row(h, 0, h.width) - h.baseline);
    // Letters of two typefaces need not end on exactly the same row, hence the tolerance. It is
    // well below the 14 or so pixels that a wrong placement would cause.
    EXPECT_NEAR(alef_bottom, h_bottom, 3);
}

TEST_F(TextEngineTest, LineGrowsOnlyByInkBeyondTheFaceFont) {
    // Against a plain "H": does the part above the baseline, or below it, get taller?
    struct Case {
        const char* text;
        bool taller_above;
        bool taller_below;
    };
    // The flags name the side that must grow. "Hg" has neither set because the tail of the g fits
    // in the room Noto Sans already keeps below the baseline.
    const Case cases[] = {
        {"Hg", false, false},
        {"H漢字", false, false},    // the CJK font's own box is taller; its ink is not
        {"Hภาษาไทย", false, false}, // Thai letters drawn by the ordinary face's chain
        {"H\uFEE5", false, false},  // Arabic noon: the Arabic font's box is ~2 em tall
        {"H\uFEF1", false, true},   // Arabic yeh reaches below Noto Sans's descent
        {"Ha\u0308\u0301\u0302\u0303\u0304", true, false}, // marks stacked high
    };
    for (int size : {16, 48}) {
        const TextImage h = draw("H", FontFace::Ordinary, size);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(size));
            const TextImage image = draw(c.text, FontFace::Ordinary, size);
            // The flag is compared for equality, so growth that is missing and growth that is not
            // wanted both fail. Together with the next check, a false flag means exactly equal:
            // not greater, and not smaller either.
            EXPECT_EQ(image.baseline > h.baseline, c.taller_above);
            EXPECT_GE(image.baseline, h.baseline);
            // Height minus baseline is the part of the line below the baseline, so this pair
            // repeats the two checks above for the lower side.
            EXPECT_EQ(image.height - image.baseline > h.height - h.baseline, c.taller_below);
            EXPECT_GE(image.height - image.baseline, h.height - h.baseline);
        }
    }
}

TEST_F(TextEngineTest, BaselineHoldsWhenMarksRiseAboveTheFont) {
    // Stacked marks reach above the font's ascent, so SDL_ttf draws the run taller and moves
    // its baseline down; the H must still sit on the reported baseline.
    struct Case {
        const char* text;
        FontFace face;
    };
    // The last row uses the Thai face, yet it is held to the offset measured with the ordinary
    // face, so its H must sit on the baseline in the same way.
    const Case cases[] = {
        {"Ha\u0308\u0301\u0302\u0303\u0304", FontFace::Ordinary},
        {"H\u1EC6\u1EAA\u1EDC", FontFace::Ordinary},
        {"Hปู่ผู้ใหญ่ ที่นี่ ครั้ง", FontFace::Thai},
    };
    for (int size : {16, 32, 48}) {
        const TextImage h = draw("H", FontFace::Ordinary, size);
        // The distance from the reported baseline to the last solid row of a plain H. It is
        // measured and not assumed to be zero, because it depends on how the glyph is rasterized
        // at this size.
        const int h_offset = lowest_solid_row(h, 0, h.width) - h.baseline;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(size));
            const TextImage image = draw(c.text, c.face, size, TextAlign::Left);
            // Searching the first half of the H's width keeps later letters out, as Thai vowels
            // below the line would otherwise be taken for the lowest row.
            EXPECT_EQ(lowest_solid_row(image, 0, h.width / 2) - image.baseline, h_offset);
        }
    }
}

TEST_F(TextEngineTest, InvalidUtf8DrawsAsReplacementCharacters) {
    // FF and FE cannot begin a UTF-8 sequence, so each becomes a replacement character of its own.
    // That is why the string compared against has two of them.
    const TextImage broken = draw("\xff\xfe ok", FontFace::Ordinary, 24);
    const TextImage replaced = draw("\uFFFD\uFFFD ok", FontFace::Ordinary, 24);
    EXPECT_TRUE(has_visible_pixels(broken));
    EXPECT_EQ(broken.width, replaced.width);
    EXPECT_EQ(broken.height, replaced.height);
    EXPECT_EQ(broken.rgba, replaced.rgba);
    // The check runs on decoded text: the bad bytes have become U+FFFD, which the fonts have, so
    // nothing is reported.
    EXPECT_TRUE(engine().missing_glyphs("\xff\xfe ok", FontFace::Ordinary).empty());
    // A truncated sequence at the very end, and one cut by ASCII.
    EXPECT_TRUE(engine().missing_glyphs("ok\xe2\x82", FontFace::Thai).empty());
    // Decodes to a replacement, 'z' and another replacement: E2 82 is cut short by the 'z', and F0
    // 9F by the end of the text.
    EXPECT_TRUE(draw("\xe2\x82z\xf0\x9f", FontFace::Thai, 24).width > 0);
}

TEST_F(TextEngineTest, MissingGlyphsReportsCodePointsNoFontHas) {
    struct Case {
        const char* text;
        FontFace face;
        // A code point is listed once however often it occurs: the second row holds U+10FFFD twice
        // and expects one entry. Where two are expected, text order and numeric order are the
        // same, so the rows do not settle which of them applies.
        std::vector<char32_t> missing;
    };
    // Both code points that are expected to be missing lie in private use planes. An escape with a
    // capital U takes exactly eight digits, so the 'b' after the first one in the second row is a
    // letter of its own.
    const Case cases[] = {
        {"\U0010FFFD", FontFace::Ordinary, {0x10FFFD}},
        {"a\U0010FFFDb\U0010FFFD", FontFace::Thai, {0x10FFFD}},
        {"\U000F0000 and \U0010FFFD", FontFace::Ordinary, {0xF0000, 0x10FFFD}},
        // Spaces, tabs, line breaks, controls and joiners count as drawable.
        {"a\tb\r\nc\u200D\u00A0d\x01", FontFace::Ordinary, {}},
        {"\n\n", FontFace::Thai, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine().missing_glyphs(c.text, c.face), c.missing);
    }
    // The box for the missing code point is still drawn.
    EXPECT_TRUE(has_visible_pixels(draw("\U0010FFFD")));
}

// Draws the same two lines with each alignment and compares where the ink falls. The wide line
// sets the width of the block, so it must stay put while the short one moves.
TEST_F(TextEngineTest, AlignmentPlacesTheShortLineWithinTheBlock) {
    const std::string text = "A much wider first line\nab";
    // Index 0 is left, 1 is center and 2 is right, following the order of the aligns array.
    std::optional<std::pair<int, int>> short_line[3];
    std::optional<std::pair<int, int>> long_line[3];
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    int width = 0;
    for (int i = 0; i < 3; ++i) {
        const TextImage image = draw(text, FontFace::Ordinary, 32, aligns[i]);
        width = image.width;
        // Both lines use one font, so each takes half of the height.
        long_line[i] = ink_columns(image, 0, image.height / 2);
        short_line[i] = ink_columns(image, image.height / 2, image.height);
        ASSERT_TRUE(long_line[i] && short_line[i]);
    }
    EXPECT_EQ(long_line[0], long_line[1]);
    EXPECT_EQ(long_line[1], long_line[2]);
    // The 8 pixels leave room for the blank margin that a glyph has beside its ink; the same
    // allowance is made at the right edge below.
    EXPECT_LT(short_line[0]->first, 8);
    EXPECT_LT(short_line[0]->first, short_line[1]->first);
    EXPECT_LT(short_line[1]->first, short_line[2]->first);
    EXPECT_GT(short_line[2]->second, width - 8);
    const int center_gap_left = short_line[1]->first;
    // The rightmost ink column is included in the ink, hence the - 1. In a block 300 wide with ink
    // in columns 130 to 168, the gaps are 130 and 300 - 1 - 168 = 131.
    const int center_gap_right = width - 1 - short_line[1]->second;
    EXPECT_NEAR(center_gap_left, center_gap_right, 4);
}

TEST_F(TextEngineTest, LinesStackAtTheFontLineHeight) {
    const TextImage one = draw("Line");
    // CR LF must count as one break: taken as two, it would add a blank line and make the height
    // four lines.
    const TextImage three = draw("Line\nLine\r\nLine");
    const TextImage blank_between = draw("Line\n\nLine");
    EXPECT_EQ(three.height, 3 * one.height);
    // A blank line between two others takes a full line height, although text made of nothing but
    // a break gives an empty image.
    EXPECT_EQ(blank_between.height, 3 * one.height);
    EXPECT_EQ(three.width, one.width);
    // The reported baseline is that of the first line, so adding lines below does not move it.
    EXPECT_EQ(three.baseline, one.baseline);
}

TEST_F(TextEngineTest, ColorAndAlphaComeFromTheColorAsked) {
    struct Case {
        Color32 color;
        int max_alpha;
    };
    const Case cases[] = {
        {{255, 0, 0, 255}, 255},
        {{0, 128, 255, 128}, 128},
        {{9, 9, 9, 0}, 0}, // SDL_ttf alone would draw alpha 0 as opaque
    };
    for (const Case& c : cases) {
        const TextImage image = draw("Wm", FontFace::Ordinary, 40, TextAlign::Center, c.color);
        int max_alpha = 0;
        // Every pixel must carry the asked color, even a fully transparent one. Coverage goes into
        // alpha alone, so scaling the image later mixes no foreign color into the glyph edges.
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            EXPECT_EQ(image.rgba[i + 0], c.color.r);
            EXPECT_EQ(image.rgba[i + 1], c.color.g);
            EXPECT_EQ(image.rgba[i + 2], c.color.b);
            max_alpha = std::max<int>(max_alpha, image.rgba[i + 3]);
        }
        // Fully covered pixels reach the alpha that was asked for and none exceeds it: an alpha of
        // 128 gives a maximum of 128, not 255.
        EXPECT_EQ(max_alpha, c.max_alpha);
    }
}

TEST_F(TextEngineTest, EmptyTextGivesAnEmptyImage) {
    // None of these strings has anything to draw: no text, a lone break, control characters, a
    // joiner. The result must be a success with a size of 0 by 0, not an error, and measure() must
    // agree.
    for (const char* text : {"", "\n", "\x01\x02", "\u200D"}) {
        auto image = engine().render(text, FontFace::Ordinary, 24, k_ink);
        ASSERT_TRUE(image.ok()) << image.error();
        EXPECT_EQ(image->width, 0);
        EXPECT_EQ(image->height, 0);
        EXPECT_TRUE(image->rgba.empty());
        EXPECT_EQ(engine().measure(text, FontFace::Ordinary, 24), std::pair(0, 0));
    }
}

TEST_F(TextEngineTest, PixelSizeOutOfRangeIsAnError) {
    // Zero, a negative size and one past the maximum must be refused with an error and not clamped
    // to the nearest size that works.
    for (int size : {0, -3, TextEngine::k_max_pixel_size + 1}) {
        EXPECT_FALSE(engine().render("x", FontFace::Ordinary, size, k_ink).ok()) << size;
    }
}

TEST_F(TextEngineTest, ManySizesCycleThroughTheFontCache) {
    const std::string label = "Abc 漢語 ภาษา";
    const TextImage first = draw(label, FontFace::Ordinary, 20);
    // Asks for twice as many sizes as the cache constant, so a cache of that many fonts cannot
    // hold them all. Drawing at size 20 afterwards must still give the same bytes as before.
    for (int size = 8; size < 8 + 2 * static_cast<int>(TextEngine::k_font_cache_size); ++size) {
        ASSERT_TRUE(engine().render(label, FontFace::Thai, size, k_ink).ok()) << size;
    }
    const TextImage again = draw(label, FontFace::Ordinary, 20);
    EXPECT_EQ(first.rgba, again.rgba);
}

TEST_F(TextEngineTest, ChainsPutTheFaceFontFirst) {
    const std::vector<std::string> ordinary = engine().chain_families(FontFace::Ordinary);
    const std::vector<std::string> thai = engine().chain_families(FontFace::Thai);
    // Stops the test before the elements are indexed. The chains may be longer than this; just
    // their first entries are fixed.
    ASSERT_GE(ordinary.size(), 3u);
    EXPECT_EQ(ordinary[0], "Noto Sans");
    EXPECT_EQ(ordinary[1], "Noto Sans Arabic");
    EXPECT_EQ(ordinary[2], "Noto Sans CJK JP");
    ASSERT_GE(thai.size(), 2u);
    EXPECT_EQ(thai[0], "Noto Sans Thai");
    EXPECT_EQ(thai[1], "Noto Sans");
}

TEST(TextEngineCreate, MissingRequiredFontIsNamedInTheError) {
    FontFamilies families;
    // Replaces the ordinary list with one family that no system should have, so creation has to
    // fail, and the message must say which font was wanted.
    families.ordinary = {"No Such Family For Tests"};
    auto created = TextEngine::create(families);
    ASSERT_FALSE(created.ok());
    EXPECT_NE(created.error().find("No Such Family For Tests"), std::string::npos)
        << created.error();
}

TEST(TextEngineCreate, TwoEnginesLiveAndDieIndependently) {
    auto first = TextEngine::create();
    auto second = TextEngine::create();
    ASSERT_TRUE(first.ok() && second.ok());
    // Destroys the first engine while the second is alive, so a destructor that shut the library
    // down regardless would make the next render fail.
    first.value().reset();
    // SDL_ttf must still be running for the second engine.
    auto image = second.value()->render("still here", FontFace::Ordinary, 20, k_ink);
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_TRUE(has_visible_pixels(*image));
}

// Bytes that begin a valid sequence but are cut short count as one unit: E2 82 gives one
// replacement. Bytes that cannot go together are replaced one by one: 80 is not allowed after E0,
// so E0 80 AF gives three.
TEST(TextUtf8, IllFormedSequencesBecomeOneReplacementPerMaximalSubpart) {
    struct Case {
        const char* name;
        // A std::string and not a char pointer, because the embedded nul row needs its length of 3
        // kept.
        std::string bytes;
        std::u32string expected;
    };
    const char32_t r = text::k_replacement;
    // The lone continuation literal is split in two because a hex escape takes every hex digit
    // that follows, and 'b' is one.
    const Case cases[] = {
        {"ascii", "ok", U"ok"},
        {"two bytes", "\xc3\xa9", U"\u00E9"},
        {"four bytes", "\xf0\x9f\x98\x80", U"\U0001F600"},
        {"stray bytes", "\xff\xfe", {r, r}},
        {"lone continuation",
         "a\x80"
         "b",
         {U'a', r, U'b'}},
        {"overlong slash", "\xc0\xaf", {r, r}},
        {"overlong three bytes", "\xe0\x80\xaf", {r, r, r}},
        {"surrogate", "\xed\xa0\x80", {r, r, r}},
        {"past U+10FFFF", "\xf4\x90\x80\x80", {r, r, r, r}},
        {"truncated at end", "\xe2\x82", {r}},
        {"truncated before ascii", "\xe2\x82z", {r, U'z'}},
        {"embedded nul", std::string("a\0b", 3), {U'a', U'\0', U'b'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::decode_utf8(c.bytes), c.expected) << c.name;
    }
    // Encoding never lets a non-scalar value through either.
    EXPECT_EQ(text::encode_utf8(std::u32string{0xD800, 0x110000, U'x'}),
              "\xef\xbf\xbd\xef\xbf\xbdx");
}

TEST(TextRuns, MarksStayWithTheirBaseAndNeutralsStayInTheRun) {
    // Font 0 has everything below U+0E00 but ':'; font 1 has Thai, the space, ':', 'e' and
    // U+0E49 only.
    const std::vector<std::size_t> chain{0, 1};
    const text::GlyphTest has = [](std::size_t font, char32_t c) {
        if (font == 0) {
            return c < 0x0E00 && c != U':';
        }
        return (c >= 0x0E01 && c <= 0x0E5B) || c == U' ' || c == U':' || c == U'e';
    };
    struct Case {
        const char* name;
        std::u32string line;
        std::vector<std::pair<std::size_t, std::u32string>> runs;
        std::vector<char32_t> missing;
    };
    // A base and its marks are placed as one cluster. In "xe" plus U+0E49, font 0 has 'e' but not
    // the mark and font 1 has both, so 'e' moves to font 1 while 'x' stays. For U+0E01 with U+0301
    // no font has both: the font of the base wins, and the mark is reported missing although font
    // 0 has it.
    const Case cases[] = {
        {"mark on latin", U"e\u0301x", {{0, U"e\u0301x"}}, {}},
        {"thai tone mark",
         U"a\u0E19\u0E35\u0E49b",
         {{0, U"a"}, {1, U"\u0E19\u0E35\u0E49"}, {0, U"b"}},
         {}},
        {"cluster goes to the font with all of it", U"xe\u0E49", {{0, U"x"}, {1, U"e\u0E49"}}, {}},
        {"mark no font pairs with its base", U"\u0E01\u0301", {{1, U"\u0E01\u0301"}}, {0x0301}},
        {"space stays with thai", U"\u0E01 \u0E02", {{1, U"\u0E01 \u0E02"}}, {}},
        {"colon from the font that has it", U"ab:", {{0, U"ab"}, {1, U":"}}, {}},
        {"tab becomes space", U"a\tb", {{0, U"a b"}}, {}},
        {"controls dropped", U"a\u0001b", {{0, U"ab"}}, {}},
        {"unknown letter stays inline", U"a\U0010FFFDb", {{0, U"a\U0010FFFDb"}}, {0x10FFFD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const text::RunSplit split = text::split_runs(c.line, chain, has);
        // Must be fatal, as the loop below indexes the split by the expected count.
        ASSERT_EQ(split.runs.size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(split.runs[i].font, c.runs[i].first);
            EXPECT_TRUE(split.runs[i].text == c.runs[i].second);
        }
        EXPECT_EQ(split.missing, c.missing);
    }
}

TEST(TextRuns, ScriptTagFollowsTheRunsLetters) {
    const std::vector<std::size_t> chain{0};
    // Claims every glyph for the single font, so no line is split for want of one and the script
    // tag depends on the letters alone.
    const text::GlyphTest has = [](std::size_t, char32_t) { return true; };
    struct Case {
        std::u32string line;
        std::string script;
    };
    // Digits, spaces and punctuation do not decide the tag: "12 abc" is Latn, and "1, 2" has no
    // letter at all and gives Zyyy. Kana followed by Han is tagged Hira.
    const Case cases[] = {
        {U"12 abc", "Latn"},       {U"\u0E01\u0E32", "Thai"}, {U"\uFE8D\uFEDF", "Arab"},
        {U"\u0416", "Cyrl"},       {U"\uD55C", "Hang"},       {U"\u6F22", "Hani"},
        {U"\u3072\u6F22", "Hira"}, {U"1, 2", "Zyyy"},
    };
    for (const Case& c : cases) {
        const text::RunSplit split = text::split_runs(c.line, chain, has);
        ASSERT_EQ(split.runs.size(), 1u);
        EXPECT_EQ(split.runs[0].script, c.script) << c.script;
    }
}

} // namespace
} // namespace host
