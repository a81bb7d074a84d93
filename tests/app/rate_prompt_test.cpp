// The rate question: at the third showing of the share screen in a run, once per installation,
// whatever the answer; the count starts again at every launch.

#include "dialogs/dialogs_control.h"
#include "dialogs/rate_dialog2.h"
#include "host/renderers.h"
#include "paint_fixture.h"

namespace {

using app_test::PaintApp;

class RatePrompt : public PaintApp {
protected:
    // Shows the share screen over the library and goes back; true when the question opened.
    bool show_share_screen() {
        switcher().EnableScreen(4);
        frames(2);
        const bool asked = m_app.state(world())["dialog"] == "4";
        if (asked) {
            click("NoButton");
            frames(2);
        }
        switcher().EnableScreen(0);
        frames(2);
        return asked;
    }
};

TEST_F(RatePrompt, TheThirdShareScreenOfARunAsksOnceAndNeverAgain) {
    launch();
    wait(0.3);
    EXPECT_FALSE(show_share_screen());
    EXPECT_FALSE(show_share_screen());
    switcher().EnableScreen(4);
    frames(2);
    ASSERT_EQ(m_app.state(world())["dialog"], "4") << "the third showing asks";
    EXPECT_TRUE(settings().has("IzasaoRate")) << "stored as it opens, whatever the answer";
    auto* question = world().find_any("RateDialog2")->get_component<app::RateDialog2>()->rateText;
    EXPECT_NE(question->text.find("Vintaro"), std::string::npos) << question->text;
    EXPECT_EQ(question->text.find("[appname]"), std::string::npos);
    click("NoButton");
    frames(2);
    EXPECT_EQ(m_app.state(world()).count("dialog"), 0u);
    EXPECT_FALSE(show_share_screen()) << "a fourth showing does not ask";

    launch();
    wait(0.3);
    EXPECT_FALSE(settings().has("BrojSherova")) << "the count starts again at every launch";
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(show_share_screen()) << "once asked, never again: showing " << i;
    }
}

TEST_F(RatePrompt, AUserWhoRatedFromTheSettingsIsNeverAsked) {
    launch();
    settings().set_string("IzasaoRate", "sss");
    wait(0.3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(show_share_screen()) << i;
    }
    EXPECT_EQ(settings().get_int("BrojSherova"), 3);
}

TEST_F(RatePrompt, TheShareScreenIsReachedFromAFinishedPicture) {
    launch();
    open_ready(0);
    click("ShareButton"); // the paint screen's
    wait(0.5);
    ASSERT_EQ(switcher().shown_screen(), 11) << "the photo effects";
    click("ShareButton"); // the photo effects store the work and go on
    wait(0.5);
    EXPECT_EQ(switcher().shown_screen(), 4);
    EXPECT_EQ(settings().get_int("BrojSherova"), 1);
    input().key_released("back");
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 11) << "back to the photo effects";
}

} // namespace
