// Every way out of a picture being painted, through the real app without a window: each one
// saves the fills made, and once the next picture after sharing is shown, leaving it leads to
// the library rather than to yet another picture.

#include "dialogs/dialogs_control.h"
#include "paint_fixture.h"
#include "session/app_statics.h"

namespace app_test {
namespace {

using app::ScreensControlStatics;

enum class Way { BackKey, PickerThenBackKey, FinishThenHome, LanguageHome };

struct Case {
    const char* name;
    Way way;
    bool as_next_picture; // the picture was opened by the share screen's next button
};

// How the test runner names a case.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class PaintLeaving : public PaintApp, public ::testing::WithParamInterface<Case> {
protected:
    // The components of the main scene as it stands; a reload makes new ones.
    void find_paint_screen() {
        host::Node* screen = world().find_any("PaintScreen");
        ASSERT_NE(screen, nullptr);
        m_engine = screen->get_component_in_children<app::PaintControlLogic>();
        m_screen = screen->get_component<app::PaintScreen>();
    }
    int dialog() {
        return world()
            .find_any("DialogsControl")
            ->get_component<app::DialogsControl>()
            ->shown_dialog();
    }
    // Paints picture 0, finishes it, and taps the share screen's next button with picture 29
    // as the current one: picture 0 comes next and, being started, asks first. Continuing it
    // shows it on the paint screen of a new main scene.
    void continue_as_next_picture() {
        finish_to_share();
        ScreensControlStatics::textureNum = 29;
        click("NextButton");
        wait(0.5);
        ASSERT_EQ(dialog(), 9);
        click("ContinueProgress");
        wait(0.5);
        find_paint_screen();
        ASSERT_EQ(switcher().shown_screen(), 3);
        ASSERT_TRUE(m_engine->canClick);
        ASSERT_EQ(pixel(10, 20), k_red) << "the picture as it was saved";
    }
    void leave(Way way) {
        switch (way) {
        case Way::BackKey:
            input().key_released("back");
            wait(1);
            return;
        case Way::PickerThenBackKey:
            click("ColorPaletteChooserWrap");
            wait(1.2);
            click("MyPalleteButton");
            wait(0.6);
            click("Pen0"); // an empty slot opens the colour picker
            ASSERT_EQ(dialog(), 6);
            input().key_released("back");
            frames(2);
            EXPECT_EQ(dialog(), -1);
            ASSERT_EQ(switcher().shown_screen(), 3) << "closing the picker stays on the picture";
            leave(Way::BackKey);
            return;
        case Way::FinishThenHome:
            click("ShareButton");
            wait(1);
            ASSERT_EQ(switcher().shown_screen(), 11);
            effects_to_share();
            click("HomeButton");
            wait(0.5);
            return;
        case Way::LanguageHome:
            click("SettingsButton");
            ASSERT_EQ(dialog(), 1);
            click("LanguageButton");
            ASSERT_EQ(switcher().shown_screen(), 5);
            click("HomeButton");
            wait(0.5);
            return;
        }
    }
    // The colour of a pixel of the saved progress of picture 0.
    host::Color32 saved_pixel(int x, int y) {
        auto bytes = data().read_file("/Progress/Photo0.png");
        host::Texture2D saved(1, 1);
        if (!bytes.ok() || !saved.load_png(*bytes).ok()) {
            ADD_FAILURE() << "no saved progress";
            return {};
        }
        return saved.get_pixel32(x, y);
    }
};

TEST_P(PaintLeaving, SavesThePictureAndLeadsToTheLibrary) {
    const Case& c = GetParam();
    fresh_launch();
    if (c.as_next_picture) {
        continue_as_next_picture();
    } else {
        open_ready(0);
    }
    click("Pen2");
    const host::Color32 chosen = m_engine->fill_color;
    tap_pixel(50, 10);
    frames(10);
    ASSERT_EQ(pixel(50, 10), chosen);
    leave(c.way);
    EXPECT_EQ(world().scene_name(), "main_scene");
    EXPECT_EQ(switcher().shown_screen(), 0) << "the library, not another picture";
    EXPECT_FALSE(ScreensControlStatics::nextImage);
    EXPECT_TRUE(settings().has("progres0"));
    EXPECT_EQ(saved_pixel(50, 10), chosen) << "the fills made are saved";
}

// Each way out is a test of its own, so that they run side by side.
INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, PaintLeaving,
    ::testing::Values(Case{"BackKeyFromTheNextPicture", Way::BackKey, true},
                      Case{"ColourPickerThenBackKeyFromTheNextPicture", Way::PickerThenBackKey,
                           true},
                      Case{"FinishThenHomeFromTheNextPicture", Way::FinishThenHome, true},
                      Case{"LanguageScreensHomeFromTheNextPicture", Way::LanguageHome, true},
                      Case{"LanguageScreensHome", Way::LanguageHome, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace app_test
