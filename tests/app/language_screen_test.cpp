// The language screen in the app, opened over the library or my works: a flag relabels the
// main scene's fixed labels at once and the choice outlives a relaunch; the current flag
// changes nothing; home reloads the main scene in the chosen language; back returns to the
// screen below with the settings dialog.

#include "host/arabic_shaper.h"
#include "settings_page_app.h"

namespace {

using app_test::SettingsPageApp;

constexpr int k_language_screen = 5;
const host::Color k_opaque{1, 1, 1, 1};

class LanguageApp : public SettingsPageApp {
protected:
    void relaunch() {
        launch();
        wait(0.3);
    }
    [[nodiscard]] std::string library_heading() { return label("LibraryScreen", "Heading").text; }
    [[nodiscard]] std::string stored() { return settings().get_string("jezik", "(none)"); }
    // The flag drawn opaque; -1 when none is.
    [[nodiscard]] int current_flag() {
        int found = -1;
        for (int i = 0; i < 26; ++i) {
            host::Node* flag = world().find_any("FlagButton" + std::to_string(i));
            if (flag->get_component<host::SpriteRenderer>()->tint == k_opaque) {
                EXPECT_EQ(found, -1) << "two current flags";
                found = i;
            }
        }
        return found;
    }
};

TEST_F(LanguageApp, AFlagRelabelsTheMainSceneAtOnceAndTheChoiceOutlivesARelaunch) {
    struct Case {
        int flag;
        std::string stored;
        std::string library;
        std::string language_heading;
        host::FontFace font;
    };
    const Case cases[] = {
        {1, "Francuski", "BIBLIOTHÈQUE", "LANGUE", host::FontFace::Ordinary},
        {14, "Tajlandski", "คลังภาพ", "ภาษา", host::FontFace::Thai},
        {6, "Arapski", host::shape_arabic("المكتبة"), host::shape_arabic("اللغة"),
         host::FontFace::Ordinary},
        {0, "Engleski", "LIBRARY", "LANGUAGE", host::FontFace::Ordinary},
    };
    open_over(k_language_screen);
    EXPECT_EQ(current_flag(), 0) << "English before anything is chosen";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        click("FlagButton" + std::to_string(c.flag));
        EXPECT_EQ(stored(), c.stored);
        EXPECT_EQ(library_heading(), c.library) << "a label of a hidden screen";
        EXPECT_EQ(label("LanguageScreen", "Heading").text, c.language_heading);
        EXPECT_EQ(label("LanguageScreen", "Heading").font, c.font);
        EXPECT_EQ(label("LibraryScreen", "Heading").font, c.font);
        EXPECT_EQ(current_flag(), c.flag);
        EXPECT_EQ(switcher().shown_screen(), k_language_screen);

        relaunch();
        EXPECT_EQ(stored(), c.stored);
        EXPECT_EQ(library_heading(), c.library);
        switcher().EnableScreen(k_language_screen);
        EXPECT_EQ(current_flag(), c.flag) << "the stored flag is marked when shown";
    }
}

TEST_F(LanguageApp, TheCurrentFlagStoresAgainAndChangesNothingThatShows) {
    open_over(k_language_screen);
    click("FlagButton16");
    ASSERT_EQ(stored(), "Srpski");
    const std::string heading = library_heading();
    // A label left behind by some other writer shows that the texts are applied again.
    label("LibraryScreen", "Heading").text = "stale";
    click("FlagButton16");
    EXPECT_EQ(stored(), "Srpski");
    EXPECT_EQ(library_heading(), heading);
    EXPECT_EQ(current_flag(), 16);
    EXPECT_EQ(switcher().shown_screen(), k_language_screen);
    EXPECT_EQ(dialog(), -1);
}

TEST_F(LanguageApp, HomeReloadsTheMainSceneInTheChosenLanguage) {
    open_over(k_language_screen, 1);
    click("FlagButton5");
    // Only a new main scene fills this label again.
    label("LibraryScreen", "Heading").text = "stale";
    click("HomeButton");
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 0) << "its start shows the library";
    EXPECT_EQ(stored(), "Nemacki");
    EXPECT_EQ(library_heading(), "BIBLIOTHEK");
}

TEST_F(LanguageApp, BackReturnsToTheScreenBelowWithTheSettingsDialog) {
    struct Case {
        int below;
        bool by_key;
    };
    const Case cases[] = {{0, false}, {1, false}, {0, true}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.below) + (c.by_key ? " back key" : " back button"));
        launch();
        open_over(k_language_screen, c.below);
        expect_back_to(c.below, c.by_key);
    }
}

TEST_F(LanguageApp, ATapOnEmptyPaperOnlyClicks) {
    open_over(k_language_screen);
    const long before = clicks();
    const std::size_t heard = m_platform->calls.size();
    // Under the top band, above the first row of flags.
    mouse_tap({270, 960 - 140});
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(calls_since(heard).empty()) << ::testing::PrintToString(calls_since(heard));
    EXPECT_EQ(stored(), "Engleski");
    EXPECT_EQ(switcher().shown_screen(), k_language_screen);
    EXPECT_EQ(dialog(), -1);
}

} // namespace

// Under each flag its language's name as a reader of that language writes it, whatever the
// language the app shows: someone looking for their language finds it in their own words.
TEST_F(LanguageApp, EachFlagIsNamedInItsOwnLanguage) {
    const char* const own[26] = {"English",       "Français",
                                 "Español",       "Русский",
                                 "Português",     "Deutsch",
                                 "العربية",       "Nederlands",
                                 "Türkçe",        "Dansk",
                                 "Italiano",      "Tiếng Việt",
                                 "Bahasa Melayu", "Bahasa Indonesia",
                                 "ไทย",           "Polski",
                                 "Srpski",        "Hrvatski",
                                 "中文",          "Norsk",
                                 "Svenska",       "日本語",
                                 "Čeština",       "한국어",
                                 "Magyar",        "Română"};
    open_over(k_language_screen);
    for (int flag : {0, 15}) { // in English, and again once Polish is chosen
        click("FlagButton" + std::to_string(flag));
        for (int i = 0; i < 26; ++i) {
            SCOPED_TRACE(i);
            const std::string name = own[i];
            const std::string expected = i == 6 ? host::shape_arabic(name) : name;
            EXPECT_EQ(label("FlagButton" + std::to_string(i), "Name").text, expected);
        }
    }
}
