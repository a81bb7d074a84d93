// A run that is killed keeps every completed fill: the undo snapshot of the last fill becomes
// the picture's progress at the next start. The kill is made at an exact point by refusing
// every change to the data folder from there on (nothing more reaches the disk, as when the
// process is gone), then ending the launch.

#include "engine/saved_pictures.h"
#include "engine/work_storage.h"
#include "paint_fixture.h"

namespace {

namespace ws = app::work_storage;
using app_test::k_red;
using app_test::PaintApp;

const host::Color32 k_white{255, 255, 255, 255};

class UnsavedFills : public PaintApp {
protected:
    // A fill, complete once its snapshot is on the disk.
    void fill(int px, int py) {
        tap_pixel(px, py);
        frames(3);
        ASSERT_TRUE(file_appears(ws::undo_path(m_engine->korak)));
    }
    void save_by_pause() {
        m_launch->pause_notice(true);
        m_launch->pause_notice(false);
        frames(2);
    }
    // The process stops here: nothing it does afterwards reaches the disk.
    void kill_now() {
        data().set_change_hook([] { return false; });
        m_launch->quit();
        data().set_change_hook({});
    }
};

TEST_F(UnsavedFills, AKillKeepsEveryCompletedFill) {
    struct Case {
        const char* name;
        bool save_after_first; // a pause saves the progress after the first fill
        bool undo_first;       // an undo takes the first fill back after that
        bool second_fill;      // another fill after that
        bool recovered;        // the start says so
        host::Color32 left;    // pixel (10, 20), the left half
        host::Color32 right;   // pixel (50, 10), the right half below the line
    };
    const Case cases[] = {
        {"two fills never saved", false, false, true, true, k_red, k_red},
        {"a fill after the last save", true, false, true, true, k_red, k_red},
        {"no fill since the last save", true, false, false, false, k_red, k_white},
        {"an undo past the save, then a fill", true, true, true, true, k_white, k_red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_launch();
        wait(0.3);
        open_ready(0);
        fill(10, 20);
        if (c.save_after_first) {
            save_by_pause();
        }
        if (c.undo_first) {
            m_engine->undoFunction();
            wait(0.5);
            ASSERT_EQ(m_engine->korak, 0);
        }
        if (c.second_fill) {
            fill(50, 10);
        }
        kill_now();
        host_test::LogCapture log;
        launch();
        EXPECT_EQ(log.mentions("undo: picture 0 recovered"), c.recovered);
        EXPECT_TRUE(ws::has_marker(settings(), ws::progres_key(0)));
        std::string why;
        auto progress = app::read_saved_picture_any_side(data(), ws::progress_path(0), why);
        ASSERT_NE(progress, nullptr) << why;
        EXPECT_EQ(progress->get_pixel32(10, 20), c.left);
        EXPECT_EQ(progress->get_pixel32(50, 10), c.right);
    }
}

TEST_F(UnsavedFills, NothingIsRecoveredWithoutAFillOrOnceTheWorkIsGone) {
    // Opened and killed without a fill: the picture has no progress afterwards.
    launch();
    wait(0.3);
    open_ready(0);
    kill_now();
    host_test::LogCapture log;
    launch();
    EXPECT_FALSE(log.mentions("recovered"));
    EXPECT_FALSE(data().exists(ws::progress_path(0)));

    // Painted and saved, then its progress deleted (as deleting the work does): the history
    // of that opening does not bring it back.
    open_ready(0);
    fill(10, 20);
    m_launch->quit();
    ASSERT_TRUE(data().delete_file(ws::progress_path(0)).ok());
    settings().remove(ws::progres_key(0));
    host_test::LogCapture later;
    launch();
    EXPECT_FALSE(later.mentions("recovered"));
    EXPECT_FALSE(data().exists(ws::progress_path(0)));
}

} // namespace
