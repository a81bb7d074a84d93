/*
 * Exercises app::TextLookup, which turns the language stored under "jezik", a text set and an
 * entry number into a text and a scale. Each test writes language files into a temporary folder,
 * stores a language and compares the result and the log lines. Text and scale fall back to English
 * separately, so an entry with a bad scale keeps its own text. The later tests cover
 * app::parse_scale, alone and through a lookup, including under locales that write decimals with a
 * comma.
 */
#include "fixtures/log_capture.h"
#include "host/utf8.h"
#include "localisation/language_files.h"
#include "localisation_fixture.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <locale>
#include <map>
#include <string>

namespace {

using loc_test::TempResources;

// Entry 1, "Bye" at 0.5, is what the fallback cases below expect. Its scale differs from the
// German 0.7, so a result shows which file each half came from.
constexpr std::string_view k_english_file =
    R"(<r><t s="1">Hello</t><t s="0.5">Bye</t><t s="0.8">Third</t></r>)";

// Owns the resources and the settings store that a TextLookup is given by pointer, so it has to
// outlive the lookups made from it.
struct Lookup {
    host::Resources resources;
    std::unique_ptr<host::SettingsStore> settings = host::SettingsStore::open_in_memory();

    explicit Lookup(const TempResources& folder) : resources(folder.root()) {}
    app::TextLookup::Text entry(app::TextSet set, int index) {
        // A new TextLookup for each call means that nothing kept inside one object can carry over;
        // what is remembered between calls lives outside it.
        app::TextLookup lookup(&resources, settings.get(), set, "test");
        return lookup.entry(index);
    }
};

TEST(TextLookup, FaultsFallBackToEnglishWithOneLogLine) {
    struct Case {
        const char* name;
        const char* language;
        const char* german; // the file Lokalizacija/Nemacki, or null for none
        int index;
        const char* text;
        float scale;
        const char* logged; // what the one log line mentions, or null for no line
    };
    // Entry numbers count the child nodes of the root, comments included: in "a comment counts as
    // an entry", number 1 is the comment, whose text is empty, and "Tschüss" has moved to 2. A
    // declaration or comment before the root makes the whole file unusable here, although the XML
    // parser itself accepts it. With a missing or malformed scale only the scale comes from
    // English.
    const Case cases[] = {
        {"own text and scale", "Nemacki", R"(<r><t s="1">Hallo</t><t s="0.7">Tschüss</t></r>)", 1,
         "Tschüss", 0.7f, nullptr},
        {"unknown stored language", "Klingonisch", nullptr, 1, "Bye", 0.5f, "Klingonisch"},
        {"missing file", "Nemacki", nullptr, 1, "Bye", 0.5f, "Lokalizacija/Nemacki"},
        {"declaration before the root", "Nemacki",
         R"(<?xml version="1.0"?><r><t s="1">Hallo</t><t s="0.7">Tschüss</t></r>)", 1, "Bye", 0.5f,
         "root"},
        {"comment before the root", "Nemacki",
         R"(<!-- Deutsch --><r><t s="1">Hallo</t><t s="0.7">Tschüss</t></r>)", 1, "Bye", 0.5f,
         "root"},
        {"not XML", "Nemacki", "<r><t>Hallo</r>", 1, "Bye", 0.5f, "Lokalizacija/Nemacki"},
        {"missing entry", "Nemacki", R"(<r><t s="1">Hallo</t></r>)", 1, "Bye", 0.5f, "no entry 1"},
        {"empty entry", "Nemacki", R"(<r><t s="1">Hallo</t><t s="0.7"></t></r>)", 1, "Bye", 0.5f,
         "empty"},
        {"a comment counts as an entry", "Nemacki",
         R"(<r><t s="1">Hallo</t><!-- c --><t s="0.7">Tschüss</t></r>)", 1, "Bye", 0.5f, "empty"},
        {"no scale attribute", "Nemacki", R"(<r><t>Hallo</t><t>Tschüss</t></r>)", 1, "Tschüss",
         0.5f, "scale"},
        {"comma scale", "Nemacki", R"(<r><t s="1">Hallo</t><t s="0,7">Tschüss</t></r>)", 1,
         "Tschüss", 0.5f, "scale"},
        {"the scale is the first attribute", "Nemacki",
         R"(<r><t s="1">Hallo</t><t size="0.6" s="0.7">Tschüss</t></r>)", 1, "Tschüss", 0.6f,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case; its destructor also clears the language file cache, so no case
        // depends on files read by an earlier one.
        TempResources folder;
        folder.write("Lokalizacija/Engleski", k_english_file);
        if (c.german != nullptr) {
            folder.write("Lokalizacija/Nemacki", c.german);
        }
        Lookup lookup(folder);
        lookup.settings->set_string("jezik", c.language);
        // Starts capturing after the setup, so that the count covers the lookup alone.
        host_test::LogCapture log;
        auto text = lookup.entry(app::TextSet::Main, c.index);
        EXPECT_EQ(text.text, c.text);
        EXPECT_FLOAT_EQ(text.scale, c.scale);
        if (c.logged == nullptr) {
            EXPECT_EQ(log.count(), 0u);
        } else {
            // Has to hold before lines().front() is used, which needs at least one line.
            ASSERT_EQ(log.count(), 1u);
            EXPECT_TRUE(log.mentions(c.logged)) << log.lines().front();
        }
    }
}

TEST(TextLookup, UnknownLanguageIsLoggedShortAndOncePerValue) {
    TempResources folder;
    folder.write("Lokalizacija/Engleski", k_english_file);
    Lookup lookup(folder);
    host_test::LogCapture log;
    // A megabyte of name with a two-byte character across the 40-byte cut, then a name that
    // starts with a byte that is not UTF-8.
    const std::string huge = std::string(39, 'q') + "\xC3\xA9" + std::string(1 << 20, 'w');
    const std::string other = "\xFF"
                              "Klingon-" +
                              std::string(100, 'z');
    // Returning to the first name after the second must not log again: five lookups with two
    // distinct names give two lines. Remembering just the latest name would give four.
    for (const std::string* language : {&huge, &huge, &other, &huge, &other}) {
        lookup.settings->set_string("jezik", *language);
        EXPECT_EQ(lookup.entry(app::TextSet::Main, 1).text, "Bye");
    }
    ASSERT_EQ(log.count(), 2u);
    for (const std::string& line : log.lines()) {
        EXPECT_LT(line.size(), 200u);
        // Repairing leaves valid UTF-8 unchanged, so equality proves that the line was valid.
        EXPECT_EQ(host::repair_utf8(line), line) << "the line is valid UTF-8";
    }
    // The size in brackets is that of the full stored name, 39 + 2 + 1048576 = 1048617 bytes, not
    // of the shortened one.
    EXPECT_NE(log.lines()[0].find("\"" + std::string(39, 'q') + "...\" (" +
                                  std::to_string(huge.size()) + " bytes)"),
              std::string::npos)
        << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("\"\uFFFDKlingon-zz"), std::string::npos) << log.lines()[1];
}

TEST(TextLookup, NoStoredLanguageMeansEnglish) {
    TempResources folder;
    folder.write("Lokalizacija/Engleski", k_english_file);
    Lookup lookup(folder);
    // Built directly, because Lookup::entry does not give access to language().
    app::TextLookup texts(&lookup.resources, lookup.settings.get(), app::TextSet::Main, "test");
    EXPECT_EQ(texts.language(), "Engleski");
    EXPECT_EQ(texts.entry(2).text, "Third");
}

TEST(TextLookup, MissingEnglishGivesEmptyTextNotACrash) {
    TempResources folder;
    Lookup lookup(folder);
    host_test::LogCapture log;
    // With no English file there is nothing left to fall back to, so the result is an empty text
    // at the neutral scale 1.
    auto text = lookup.entry(app::TextSet::Main, 4);
    EXPECT_EQ(text.text, "");
    EXPECT_FLOAT_EQ(text.scale, 1);
    EXPECT_TRUE(log.mentions("Lokalizacija/Engleski"));
}

TEST(TextLookup, InvalidUtf8IsReplacedBeforeItReachesALabel) {
    // The literal below is split after each broken sequence because the letters b to e are
    // hexadecimal digits: written together, "\x80b" would be read as one escape.
    TempResources folder;
    // A lone continuation byte, a truncated sequence, an overlong form and a surrogate.
    folder.write("Lokalizacija/Engleski", "<r><t s=\"1\">a\x80"
                                          "b\xE2\x82"
                                          "c\xC0\xAF"
                                          "d\xED\xA0\x80"
                                          "e</t></r>");
    Lookup lookup(folder);
    // The cut sequence E2 82 becomes one replacement, the overlong pair two and the surrogate
    // three, one for each byte.
    EXPECT_EQ(lookup.entry(app::TextSet::Main, 0).text, "a\uFFFD"
                                                        "b\uFFFD"
                                                        "c\uFFFD\uFFFD"
                                                        "d\uFFFD\uFFFD\uFFFD"
                                                        "e");
}

TEST(TextLookup, AChangedFileIsReadAgain) {
    TempResources folder;
    folder.write("Lokalizacija/Engleski", k_english_file);
    Lookup lookup(folder);
    EXPECT_EQ(lookup.entry(app::TextSet::Main, 0).text, "Hello");
    // Same path and same Lookup, with no clearing of the cache in between: the change of the file
    // alone must be enough.
    folder.write("Lokalizacija/Engleski", R"(<r><t s="1">Hello again</t></r>)");
    EXPECT_EQ(lookup.entry(app::TextSet::Main, 0).text, "Hello again");
}

TEST(TextLookup, EachSetReadsItsOwnFolder) {
    TempResources folder;
    folder.write("Lokalizacija/Engleski", k_english_file);
    folder.write("LokalizacijaVisit/Engleski", R"(<r><t s="0.9">Visit</t></r>)");
    folder.write("NotifLok/Engleski", R"(<r><t>Come back</t></r>)");
    Lookup lookup(folder);
    host_test::LogCapture log;
    EXPECT_EQ(lookup.entry(app::TextSet::Main, 0).text, "Hello");
    EXPECT_EQ(lookup.entry(app::TextSet::Visit, 0).text, "Visit");
    EXPECT_FLOAT_EQ(lookup.entry(app::TextSet::Visit, 0).scale, 0.9f);
    // Reminder entries have no scale and need none.
    EXPECT_EQ(lookup.entry(app::TextSet::Reminders, 0).text, "Come back");
    // In the main set an entry without a scale costs a log line; in the reminders set it must not.
    EXPECT_EQ(log.count(), 0u);
}

TEST(ScaleNumbers, OnlyPointDecimalsWithinRange) {
    struct Case {
        const char* raw;
        std::optional<float> value;
    };
    // Zero and 11 are out of range, and signs, exponents and trailing characters are refused even
    // where a general number parser would take them. Spaces around the number are allowed.
    const Case cases[] = {
        {"1", 1.0f},           {"0.8", 0.8f},
        {" 0.75 ", 0.75f},     {".5", 0.5f},
        {"0,8", std::nullopt}, {"", std::nullopt},
        {"-1", std::nullopt},  {"0", std::nullopt},
        {"11", std::nullopt},  {"1e-1", std::nullopt},
        {"nan", std::nullopt}, {"0.8x", std::nullopt},
        {"+1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(app::parse_scale(c.raw), c.value);
    }
}

// A C++ locale that writes decimals with a comma, whatever the system has installed.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Makes a German C locale under the temporary folder; empty when the system cannot.
std::string make_comma_c_locale() {
    // A static local, so the locale is prepared at most once in a process and later calls return
    // the same answer.
    static const std::string made = [] {
        std::filesystem::path dir = std::filesystem::temp_directory_path() / "vintaro-locales";
        std::filesystem::create_directories(dir);
        std::string command =
            "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // Runs localedef only when no earlier run has left the locale behind. A missing tool gives
        // a non-zero status and so the empty string.
        if (!std::filesystem::exists(dir / "de_DE.UTF-8") && std::system(command.c_str()) != 0) {
            return std::string();
        }
        // Returns the parent folder, since LOCPATH names the place where locales are looked up,
        // not a locale itself.
        return dir.string();
    }();
    return made;
}

TEST(ScaleNumbers, PointDecimalsUnderACommaLocale) {
    TempResources folder;
    folder.write("Lokalizacija/Engleski", R"(<r><t s="0.8">Hello</t></r>)");

    // The new locale takes ownership of the facet, so it needs no delete.
    std::locale previous_cpp = std::locale::global(std::locale(std::locale(), new CommaDecimals));
    // A null argument only queries. The name is copied because a later setlocale call may
    // overwrite the returned buffer.
    std::string previous_c = std::setlocale(LC_NUMERIC, nullptr);
    std::string locales = make_comma_c_locale();
    bool c_comma = false;
    if (!locales.empty()) {
        ::setenv("LOCPATH", locales.c_str(), 1);
        c_comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        char written[16];
        // Loading the locale is not proof enough. Printing 0.8 shows whether C formatting really
        // uses the comma now.
        std::snprintf(written, sizeof written, "%.1f", 0.8);
        c_comma = c_comma && std::string(written) == "0,8";
    }

    Lookup lookup(folder);
    // Both values are taken while the comma locales are in force, once through a file and once
    // directly.
    float scale = lookup.entry(app::TextSet::Main, 0).scale;
    std::optional<float> parsed = app::parse_scale("0.8");

    // Restores the process-wide state before the checks and before GTEST_SKIP, which returns from
    // the test and would otherwise leave the comma locale to later tests.
    std::setlocale(LC_NUMERIC, previous_c.c_str());
    std::locale::global(previous_cpp);
    ::unsetenv("LOCPATH");

    EXPECT_FLOAT_EQ(scale, 0.8f);
    EXPECT_EQ(parsed, 0.8f);
    // The expectations above have already run, so skipping here only reports that the C half was
    // not covered.
    if (!c_comma) {
        GTEST_SKIP() << "no C locale with comma decimals could be made; checked the C++ one only";
    }
}

} // namespace
