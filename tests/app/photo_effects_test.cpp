// The photo-effects screen in the app: the previews and the large picture of each effect, the
// strip's glide, and the share step that stores the composed work at 1024 x 1024.

#include "engine/saved_pictures.h"
#include "engine/work_storage.h"
#include "finishing/photo_filters_screen.h"
#include "fixtures/log_capture.h"
#include "host/renderers.h"
#include "host/texture.h"
#include "paint_fixture.h"

#include <cerrno>

namespace {

namespace ws = app::work_storage;
using app::ScreensControlStatics;
using app_test::PaintApp;

class PhotoEffects : public PaintApp {
protected:
    void finish() { finish_to_effects(); }
    app::PhotoFiltersScreen& screen() {
        return *world().find_any("PhotoFiltersScreen")->get_component<app::PhotoFiltersScreen>();
    }
    float item_x(int k) { return world().find("Filter" + std::to_string(k))->world_position().x; }
    // Shares and waits for the share screen; the stored file's pixels.
    std::shared_ptr<host::Texture2D> share_and_read(int k) {
        click("ShareButton");
        wait(0.6);
        EXPECT_EQ(switcher().shown_screen(), 4);
        std::string why;
        auto bytes = app::read_saved_picture_file(data(), ws::finished_path(0, k), why);
        return bytes ? app::decode_saved_picture_any_side(*bytes, why) : nullptr;
    }
};

TEST_F(PhotoEffects, EveryPreviewAndTheLargePictureShowTheChosenEffect) {
    launch();
    finish();
    for (int k = 0; k < 14; ++k) {
        host::Node* preview = world().find("Filter" + std::to_string(k))->child(0)->child(2);
        EXPECT_NE(preview->get_component<host::SpriteRenderer>()->texture, nullptr) << k;
    }
    // Effect 0 is the plain picture; effect 10 lays its texture over it.
    click("Filter0");
    frames(2);
    auto plain = screen().compose(64);
    EXPECT_EQ(plain->get_pixel32(10, 20), pixel(10, 20)) << "nothing over the picture";
    click("Filter10");
    frames(2);
    EXPECT_EQ(screen().chosen, 10);
    auto sketch = screen().compose(64);
    EXPECT_NE(sketch->get_pixel32(40, 10), plain->get_pixel32(40, 10)) << "the effect shows";
    auto* large = world().find("spriteColored")->get_component<host::SpriteRenderer>();
    EXPECT_EQ(large->texture->width(), 512) << "the large picture shows the composition";
}

TEST_F(PhotoEffects, EveryPreviewIsItsEffectComposedWithThisPicturesLineArt) {
    launch();
    finish();
    // From the first showing on, each preview is what choosing its effect composes, the line
    // art of the outline effect included.
    for (int k = 0; k < 14; ++k) {
        SCOPED_TRACE("item " + std::to_string(k));
        screen().ClickOnFilter(k);
        host::Node* preview = world().find("Filter" + std::to_string(k))->child(0)->child(2);
        const auto& shown = preview->get_component<host::SpriteRenderer>()->texture;
        const auto expected = screen().compose(app::PhotoFiltersScreen::k_preview_side);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->width(), expected->width());
        EXPECT_TRUE(std::equal(shown->pixels32().begin(), shown->pixels32().end(),
                               expected->pixels32().begin()));
    }
    // No effect puts anything light on the picture's lines (the sunburst's glow falls right on
    // the fixture's upright line): where the line art is black, every effect's picture is at
    // most as light as the plain one. The picture's own side keeps its lines sharp.
    std::string why;
    auto bytes = app::read_saved_picture_file(data(), ws::original_path(0), why);
    auto line_art = bytes ? app::decode_saved_picture_any_side(*bytes, why) : nullptr;
    ASSERT_NE(line_art, nullptr) << why;
    const int side = line_art->width();
    screen().ClickOnFilter(0);
    const auto plain = screen().compose(side);
    const auto lines = line_art->pixels32();
    for (int k = 1; k < 14; ++k) {
        SCOPED_TRACE("item " + std::to_string(k));
        screen().ClickOnFilter(k);
        const auto composed = screen().compose(side);
        int lighter = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const host::Color32 c = composed->pixels32()[i];
            const host::Color32 p = plain->pixels32()[i];
            lighter += lines[i].r == 0 && (c.r > p.r || c.g > p.g || c.b > p.b);
        }
        EXPECT_EQ(lighter, 0);
    }
}

TEST_F(PhotoEffects, TheStripGlidesTowardsAChosenItemOnTheRightOnly) {
    launch();
    finish();
    host::Node* container = world().find("Container");
    EXPECT_GT(item_x(4), 101.5f);
    click("Filter2"); // at the middle: no glide
    wait(1);
    EXPECT_FLOAT_EQ(container->local_position.x, 0);
    click("Filter4");
    wait(2);
    EXPECT_NEAR(container->local_position.x, (2 - 4) * 105.0f, 0.02f);
    EXPECT_NEAR(item_x(4), 100, 0.01f) << "the chosen item in the middle";
}

TEST_F(PhotoEffects, TheStripFollowsADragAndTheWheelAndADragStopsAGlide) {
    launch();
    finish();
    host::Node* container = world().find("Container");
    click("Filter6");
    frames(5);
    ASSERT_TRUE(screen().translateLeft) << "a glide is on its way";
    // A drag to the left over the strip, slowly so that it is no tap.
    const host::Vec2 from = ui_point("Filter3");
    mouse_drag(from, {from.x - 150, from.y}, 8);
    EXPECT_FALSE(screen().translateLeft) << "a drag by hand stops the glide";
    const float after_drag = container->local_position.x;
    EXPECT_LT(after_drag, -150) << "the strip moved with the pointer";
    wait(0.3);
    EXPECT_FALSE(screen().dragged) << "released a moment after the drag";
    EXPECT_FLOAT_EQ(container->local_position.x, after_drag) << "and left where it was";
    // The wheel over the strip moves it an item a notch, within its ends.
    input().mouse_move(ui_point("Filter5"));
    for (int i = 0; i < 30; ++i) {
        input().mouse_wheel(1);
        frames(1);
    }
    EXPECT_FLOAT_EQ(container->local_position.x, 0) << "the first items stay in view";
    for (int i = 0; i < 30; ++i) {
        input().mouse_wheel(-1);
        frames(1);
    }
    EXPECT_FLOAT_EQ(container->local_position.x, (4 - 13) * 105.0f) << "so do the last";
}

TEST_F(PhotoEffects, ASharedWorkIsTheCompositionAndTakesTheLowestFreeNumber) {
    launch();
    finish();
    click("Filter4");
    frames(2);
    const auto expected = screen().compose(1024);
    auto stored = share_and_read(0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->width(), 1024);
    EXPECT_EQ(stored->height(), 1024);
    EXPECT_TRUE(std::equal(stored->pixels32().begin(), stored->pixels32().end(),
                           expected->pixels32().begin()))
        << "the file holds what the screen composed";
    EXPECT_EQ(settings().get_int("ImageNumForShare", -1), 0);

    input().key_released("back"); // back to the photo effects, share again
    frames(2);
    ASSERT_EQ(switcher().shown_screen(), 11);
    EXPECT_NE(share_and_read(1), nullptr) << "a second share adds instance 1";
    EXPECT_EQ(settings().get_int("ImageNumForShare", -1), 1);
}

TEST_F(PhotoEffects, AReopenedWorkIsWrittenOverAndNamedForTheShareScreen) {
    launch();
    finish();
    ASSERT_NE(share_and_read(0), nullptr);
    input().key_released("back");
    frames(2);
    ASSERT_NE(share_and_read(1), nullptr);
    // As my works reopens work 0.
    ScreensControlStatics::fromMyWorks = true;
    ScreensControlStatics::textureNumFromMyWorks = 0;
    input().key_released("back");
    frames(2);
    click("Filter13");
    frames(2);
    const auto expected = screen().compose(1024);
    auto stored = share_and_read(0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->get_pixel32(500, 500), expected->get_pixel32(500, 500));
    EXPECT_FALSE(data().exists(ws::finished_path(0, 2))) << "no new instance";
    EXPECT_EQ(settings().get_int("ImageNumForShare", -1), 0) << "the work the share screen shows";
}

TEST_F(PhotoEffects, AWorkThatCannotBeWrittenClaimsNothingAndStays) {
    launch();
    finish();
    // A file where the picture's work folder should be: the write fails.
    ASSERT_TRUE(data().delete_folder(ws::finished_folder(0)).ok());
    ASSERT_TRUE(data().write_file(ws::finished_folder(0), std::vector<std::uint8_t>{1}).ok());
    click("ShareButton");
    wait(0.6);
    EXPECT_EQ(switcher().shown_screen(), 11) << "the user stays with the picture";
    EXPECT_FALSE(settings().has("ImageNumForShare"));
}

// Going back from the photo effects leaves the finished copy for loading without its work;
// the next finish and share store the work under the number of its own copy, so that my works
// reopens the painting that work shows. The next start sets the lone copy aside.
TEST_F(PhotoEffects, AWorkAndItsCopyForLoadingShareTheirNumberAfterGoingBack) {
    launch();
    finish(); // copy for loading 0
    click("BackButton");
    wait(1);
    ASSERT_EQ(switcher().shown_screen(), 3);
    tap_pixel(40, 10);
    frames(10);
    click("ShareButton");
    wait(1);
    ASSERT_EQ(switcher().shown_screen(), 11);
    ASSERT_NE(share_and_read(1), nullptr) << "the work takes its copy's number";
    EXPECT_FALSE(data().exists(ws::finished_path(0, 0)));
    EXPECT_EQ(settings().get_int("ImageNumForShare", -1), 1);
    // Shared again after going back: a second work, with a copy for loading of its own.
    input().key_released("back");
    frames(2);
    ASSERT_NE(share_and_read(2), nullptr);
    EXPECT_EQ(data().read_file(ws::finished_for_loading_path(0, 2)).value(),
              data().read_file(ws::finished_for_loading_path(0, 1)).value());

    host_test::LogCapture log;
    launch();
    EXPECT_TRUE(log.mentions("set aside 1 work copies for loading"));
    EXPECT_FALSE(data().exists(ws::finished_for_loading_path(0, 0)));
    for (int k : {1, 2}) {
        EXPECT_TRUE(data().exists(ws::finished_path(0, k)));
        EXPECT_TRUE(data().exists(ws::finished_for_loading_path(0, k)));
    }
    std::string why;
    auto copy =
        app::read_saved_picture(data(), ws::finished_for_loading_path(0, 1), app_test::k_side, why);
    ASSERT_NE(copy, nullptr) << why;
    EXPECT_NE(copy->get_pixel32(40, 10), (host::Color32{255, 255, 255, 255}))
        << "the copy of work 1 is the painting finished last";
}

// The run stops between the two halves of a work (here: every change after the copy for
// loading is refused, as if the app had stopped there). The next start sets the lone copy
// aside, and the next work is stored as a whole under the lowest number.
TEST_F(PhotoEffects, AStopBetweenTheTwoHalvesOfAWorkLeavesNeitherAfterTheNextStart) {
    struct Case {
        const char* name;
        int allowed_changes; // changes of the share step that reach the disk
        bool second_work;    // the stop comes while a second work of one painting is stored
    };
    const Case cases[] = {{"first work, stopped before it", 0, false},
                          {"second work, stopped after its copy", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_launch();
        finish();
        int lone = 0;
        if (c.second_work) {
            ASSERT_NE(share_and_read(0), nullptr);
            input().key_released("back");
            frames(2);
            lone = 1;
        }
        int changes = 0;
        data().set_change_hook([&] { return changes++ < c.allowed_changes; });
        click("ShareButton");
        wait(0.6);
        EXPECT_EQ(switcher().shown_screen(), 11) << "nothing new to share";
        EXPECT_EQ(data().exists(ws::finished_for_loading_path(0, lone)),
                  c.allowed_changes > 0 || !c.second_work);
        EXPECT_FALSE(data().exists(ws::finished_path(0, lone)));
        m_launch->quit(); // stopped: nothing more reaches the disk
        data().set_change_hook(nullptr);

        launch();
        EXPECT_FALSE(data().exists(ws::finished_for_loading_path(0, lone)));
        EXPECT_EQ(data().exists(ws::finished_path(0, 0)), c.second_work);
        EXPECT_EQ(data().exists(ws::finished_for_loading_path(0, 0)), c.second_work);
        finish();
        ASSERT_NE(share_and_read(lone), nullptr);
        EXPECT_TRUE(data().exists(ws::finished_for_loading_path(0, lone)));
    }
}

// Finishing could not store the copy for loading (a file stood where its folder goes). Sharing
// from the effects then stores the copy from the progress the work is composed from, so the
// work is stored whole, reopens its own painting and stays after the next start.
TEST_F(PhotoEffects, AWorkWhoseCopyForLoadingWasNotStoredGetsItFromTheProgress) {
    launch();
    // A file where the picture's folder of copies should be: the copy's write fails.
    ASSERT_TRUE(
        data().write_file(ws::finished_for_loading_folder(0), std::vector<std::uint8_t>{1}).ok());
    finish();
    EXPECT_EQ(ScreensControlStatics::loadingCopyInstance, -1) << "no copy was stored";
    ASSERT_TRUE(data().delete_file(ws::finished_for_loading_folder(0)).ok());
    ASSERT_NE(share_and_read(0), nullptr);
    ASSERT_TRUE(data().exists(ws::finished_for_loading_path(0, 0)));
    EXPECT_EQ(data().read_file(ws::finished_for_loading_path(0, 0)).value(),
              data().read_file(ws::progress_path(0)).value());
    launch();
    EXPECT_TRUE(data().exists(ws::finished_path(0, 0))) << "a whole work is not set aside";
    EXPECT_TRUE(data().exists(ws::finished_for_loading_path(0, 0)));
}

// A work whose folder cannot be synced after it was renamed into place is on disk: the user
// is told so by reaching the share screen, and a second press does not store it again.
TEST_F(PhotoEffects, AWorkOnDiskIsSharedEvenWhenItsFolderSyncFails) {
    launch();
    finish();
    using Call = host::DataFolder::DiskCall;
    data().set_fault_hook([](Call call) { return call == Call::SyncFolder ? EIO : 0; });
    click("ShareButton");
    wait(0.6);
    data().set_fault_hook({});
    EXPECT_EQ(switcher().shown_screen(), 4) << "the stored work goes on to the share screen";
    EXPECT_TRUE(data().exists(ws::finished_path(0, 0)));
    EXPECT_FALSE(data().exists(ws::finished_path(0, 1))) << "stored once";
    EXPECT_EQ(settings().get_int("ImageNumForShare", -1), 0);
}

TEST_F(PhotoEffects, BackLeadsToPaintingTheSamePicture) {
    launch();
    finish();
    click("BackButton");
    wait(1);
    EXPECT_EQ(switcher().shown_screen(), 3);
    EXPECT_TRUE(m_engine->canClick);
}

} // namespace
