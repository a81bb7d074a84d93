// The about screen in a small world: the about text, the rate button that goes once the user
// has been asked, the links with and without the services hub, and the way back.

#include "engine/work_storage.h"
#include "host/renderers.h"
#include "localisation/xml_parser.h"
#include "screens/about_app_screen.h"
#include "settings_page_fixture.h"
#include "shell/communication.h"

#include <string>
#include <vector>

namespace {

using screens_test::PageWorld;

// The number the page is registered under, and the one shown() reports while it is visible.
constexpr int k_screen = 9;

// Adds the about page to the shared page world. Each call of start_screen builds a new page and
// points screen at it, so pointers taken from an earlier page must not be kept.
class AboutScreenTest : public PageWorld {
protected:
    void TearDown() override {
        // _instanca is static and would outlast the test. It is cleared so that a later test
        // without the hub does not find a pointer left from this one.
        app::Communication::_instanca = nullptr;
        PageWorld::TearDown();
    }
    // The screen with its text and rate button, the main provider, and with `hub` the
    // services hub.
    void start_screen(bool hub) {
        start(100, 200, k_screen, [&](host::Node& root, host::Node& page) {
            screen = &page.add_component<app::AboutAppScreen>();
            screen->HudCamera = hud;
            screen->dialogCon = &dialogs;
            screen->screenControl = control;
            screen->aboutText = &page.add_child("AboutText").add_component<host::TextLabel>();
            screen->rateDugme = &page.add_child("RateThisAppButton");
            root.add_child("xmlParser").add_component<app::xmlParser>();
            if (hub) {
                root.add_child("Communication").add_component<app::Communication>();
            }
        });
        // Showing screen 1 first makes it the screen below, which is where the way back leads.
        control->EnableScreen(1);
        control->EnableScreen(k_screen);
        // Whatever the platform heard during set-up is dropped, so the tests compare only the
        // calls their own clicks cause.
        m_platform.calls.clear();
    }
    // Leaves the page and returns to it, for what the screen updates only when it is shown: the
    // language of its text and the state of the rate button.
    void show_again() {
        control->EnableScreen(1);
        control->EnableScreen(k_screen);
    }
    [[nodiscard]] bool rate_shown() const { return screen->rateDugme->active_self(); }

    app::AboutAppScreen* screen = nullptr;
};

TEST_F(AboutScreenTest, ShowsTheAboutTextOfTheStoredLanguage) {
    settings().set_string("jezik", "Srpski");
    start_screen(false);
    // A copy is needed, because the label's text is replaced when the page is shown in English
    // below.
    const std::string serbian = screen->aboutText->text;
    EXPECT_NE(serbian.find("Vintaro"), std::string::npos) << serbian;
    EXPECT_FLOAT_EQ(screen->aboutText->scale, app::xmlParser::instance->VratiMiVelicinu(94));
    settings().set_string("jezik", "Engleski");
    show_again();
    EXPECT_NE(screen->aboutText->text, serbian);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with these words.
    EXPECT_EQ(screen->aboutText->text.rfind("Vintaro is a coloring book", 0), 0u);
}

TEST_F(AboutScreenTest, TheRateButtonGoesTheNextTimeTheScreenIsShown) {
    for (bool hub : {false, true}) {
        SCOPED_TRACE(hub ? "with the hub" : "without the hub");
        // The first pass leaves this key set. Removing it lets the pass with the hub begin with
        // the button visible as well.
        settings().remove("IzasaoRate");
        start_screen(hub);
        EXPECT_TRUE(rate_shown());
        screen->ClickOn("RateThisAppButton");
        EXPECT_TRUE(settings().has("IzasaoRate"));
        EXPECT_TRUE(rate_shown()) << "still there until shown again";
        show_again();
        EXPECT_FALSE(rate_shown());
        // A second showing makes sure the button stays hidden and does not alternate.
        show_again();
        EXPECT_FALSE(rate_shown());
    }
}

TEST_F(AboutScreenTest, EachLinkGoesWhereItSaysAndEveryClickSounds) {
    struct Case {
        const char* name;
        bool hub;
        bool online;
        std::vector<std::string> calls; // what the platform hears, after one more frame
    };
    // The website, privacy and rate buttons reach the platform only through the hub, which also
    // sends an event after each. The two music credits work without it. An unknown, empty or
    // differently cased name makes no call.
    const Case cases[] = {
        {"OurWebsiteButton", true, true, {"open https://vintaro.app", "event Website_AboutApp"}},
        {"PrivacyPolicyButton",
         true,
         true,
         {"open https://vintaro.app/privacy", "event PrivacyPolicy_AboutApp"}},
        {"RateThisAppButton", true, true, {"review", "event Rate_AboutApp"}},
        {"OurWebsiteButton", false, true, {}},
        {"PrivacyPolicyButton", false, true, {}},
        {"RateThisAppButton", false, true, {}},
        // The music credits open at once, without asking whether the device is online.
        {"Author", false, false, {"open https://vintaro.app/music"}},
        {"MusicLicence", true, false, {"open https://creativecommons.org/licenses/by/3.0/"}},
        {"", true, true, {}},
        {"author", true, true, {}},
        {"SettingsButton", true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.hub ? " with the hub" : " without the hub"));
        start_screen(c.hub);
        m_platform.reachable = c.online;
        const long before = clicks();
        screen->ClickOn(c.name);
        // The calls made through the hub are complete only after a frame has run, so the
        // comparison has to wait for one.
        frames(1);
        EXPECT_EQ(m_platform.calls, c.calls);
        // The click is counted for every name, including those that do nothing else.
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(shown(), k_screen);
    }
}

TEST_F(AboutScreenTest, BackShowsTheScreenBelowWithTheSettingsDialog) {
    start_screen(false);
    screen->ClickOn("BackButton");
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(dialogs.opened, std::vector<int>{1});
    show_again();
    // While a dialog is shown the page must leave the back key alone. The flag is static, so
    // setting it to false again also keeps it from reaching later tests.
    app::DialogsControlStatics::dialogActive = true;
    back_key();
    EXPECT_EQ(shown(), k_screen);
    app::DialogsControlStatics::dialogActive = false;
    back_key();
    EXPECT_EQ(shown(), 1);
    // One entry comes from the button and one from the second key press; the press blocked by the
    // dialog added none.
    EXPECT_EQ(dialogs.opened, (std::vector<int>{1, 1}));
}

} // namespace
