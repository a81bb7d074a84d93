// The about screen in the app, opened over the library or my works: the rate button sets its
// key and goes the next time the screen is shown, also after a relaunch; the links reach the
// outside-address service with their usage events; empty paper only clicks; back returns to
// the screen below with the settings dialog; the screen shows the version the program gives.

#include "fixtures/run_program.h"
#include "settings_page_app.h"
#include "shell/communication.h"

#include <algorithm>
#include <cctype>

namespace {

using app_test::SettingsPageApp;

constexpr int k_about_screen = 9;

class AboutApp : public SettingsPageApp {
protected:
    [[nodiscard]] bool rate_shown() { return world().find("RateThisAppButton") != nullptr; }
    void show_again() {
        switcher().EnableScreen(0);
        switcher().EnableScreen(k_about_screen);
    }
};

TEST_F(AboutApp, RateSetsItsKeyAndTheButtonGoesWhenTheScreenIsShownAgain) {
    open_over(k_about_screen);
    ASSERT_NE(app::Communication::_instanca, nullptr);
    EXPECT_EQ(label("AboutAppScreen", "AboutText").text.rfind("Vintaro is a coloring book", 0), 0u);
    const std::size_t heard = m_platform->calls.size();
    click("RateThisAppButton");
    EXPECT_TRUE(settings().has("IzasaoRate"));
    EXPECT_EQ(calls_since(heard), (std::vector<std::string>{"review", "event Rate_AboutApp"}));
    EXPECT_TRUE(rate_shown()) << "still there until the screen is shown again";
    show_again();
    EXPECT_FALSE(rate_shown());
    EXPECT_NE(world().find("OurWebsiteButton"), nullptr) << "the other links stay";

    launch();
    open_over(k_about_screen, 1);
    EXPECT_FALSE(rate_shown()) << "after a relaunch too";
}

TEST_F(AboutApp, LinksReachTheOutsideAddressServiceWithTheirEvents) {
    struct Case {
        const char* button;
        bool online;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"OurWebsiteButton", true, {"open https://vintaro.app", "event Website_AboutApp"}},
        {"PrivacyPolicyButton",
         true,
         {"open https://vintaro.app/privacy", "event PrivacyPolicy_AboutApp"}},
        // Offline, the hub's links show a notice instead.
        {"OurWebsiteButton",
         false,
         {"toast No internet connection.\nPlease check it and try again.",
          "event Website_AboutApp"}},
        // The music credits open directly, online or not.
        {"Author", false, {"open https://vintaro.app/music"}},
        {"MusicLicence", false, {"open https://creativecommons.org/licenses/by/3.0/"}},
    };
    open_over(k_about_screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.online ? " online" : " offline"));
        m_platform->reachable = c.online;
        const std::size_t heard = m_platform->calls.size();
        click(c.button);
        EXPECT_EQ(calls_since(heard), c.calls);
        EXPECT_EQ(switcher().shown_screen(), k_about_screen);
        EXPECT_EQ(dialog(), -1);
    }
}

TEST_F(AboutApp, ATapOnEmptyPaperOnlyClicks) {
    open_over(k_about_screen);
    const long before = clicks();
    const std::size_t heard = m_platform->calls.size();
    // Between the rate button and the website button's caption, on plain paper.
    mouse_tap({270 - 87, 960 - 480});
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(calls_since(heard).empty()) << ::testing::PrintToString(calls_since(heard));
    EXPECT_FALSE(settings().has("IzasaoRate"));
    EXPECT_EQ(switcher().shown_screen(), k_about_screen);
}

TEST_F(AboutApp, TheScreenShowsTheVersionTheProgramGives) {
    const test_fixtures::Outcome printed =
        test_fixtures::run_program(m_root, {VINTARO_BINARY, "--version"});
    ASSERT_EQ(printed.code, 0);
    // "vintaro 1.2.3" and a line end: the version is three numbers with dots between them.
    const std::string prefix = "vintaro ";
    ASSERT_EQ(printed.out.rfind(prefix, 0), 0u) << printed.out;
    ASSERT_TRUE(printed.out.ends_with("\n")) << printed.out;
    const std::string number =
        printed.out.substr(prefix.size(), printed.out.size() - prefix.size() - 1);
    ASSERT_EQ(std::count(number.begin(), number.end(), '.'), 2) << number;
    ASSERT_TRUE(std::all_of(number.begin(), number.end(), [](char c) {
        return c == '.' || std::isdigit(static_cast<unsigned char>(c));
    })) << number;
    open_over(k_about_screen);
    ASSERT_NE(world().find("Version"), nullptr) << "shown";
    EXPECT_EQ(label("AboutAppScreen", "Version").text, "Vintaro " + number);
}

TEST_F(AboutApp, BackReturnsToTheScreenBelowWithTheSettingsDialog) {
    for (bool by_key : {false, true}) {
        SCOPED_TRACE(by_key ? "back key" : "back button");
        launch();
        open_over(k_about_screen, 1);
        expect_back_to(1, by_key);
    }
}

} // namespace
