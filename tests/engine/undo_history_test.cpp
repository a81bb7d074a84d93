// The undo history alone, over a real snapshot worker in a scratch data folder, with 6 x 6
// pictures whose first pixel tells the snapshots apart.

#include "engine/snapshot_writer.h"
#include "engine/undo_history.h"
#include "engine/work_storage.h"
#include "host/data_folder.h"
#include "host/texture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace ws = app::work_storage;
using Undone = app::UndoHistory::Undone;

// Fixture that wires an UndoHistory to a real SnapshotWriter over a scratch folder. The history is
// a plain member that is attached to the two objects in SetUp, so they have to outlive its use,
// and the order in TearDown matters. Loading a snapshot is faked: undo() records the path and
// answers with m_restores.
class UndoHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps tests that run side by side out of each other's folder.
        // An id can come round again, so leftovers are removed before use.
        m_root = std::filesystem::temp_directory_path() /
                 ("vintaro-undo-history-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_root);
        m_data = std::make_unique<host::DataFolder>(m_root);
        m_writer = std::make_unique<app::SnapshotWriter>(*m_data);
        m_history.attach(*m_data, *m_writer);
    }
    // Detach comes first because the history was handed the writer that reset() destroys. The
    // writer goes before the folder, since its destructor finishes queued jobs and could otherwise
    // write files after the removal.
    void TearDown() override {
        m_history.detach();
        m_writer.reset();
        std::filesystem::remove_all(m_root);
    }

    // Fills once more: the step goes up and its snapshot is pushed.
    void fill() {
        // push() takes no step number, so korak has to go up first. A push without a fill
        // beforehand is the snapshot of step 0.
        ++m_history.korak;
        m_history.push(std::make_shared<host::Texture2D>(6, 6, host::Color32{0, 0, 0, 255}));
    }

    // Takes a step back, recording what it restored and how often it found nothing.
    Undone undo() {
        // The first callback answers whether the snapshot loaded; the second only counts the calls
        // that found nothing to restore.
        return m_history.undo(
            4,
            [this](const std::string& path) {
                m_restored.push_back(path);
                return m_restores;
            },
            [this] { ++m_nothing; });
    }

    std::vector<int> snapshots_on_disk() {
        // Writes and deletes are done by the worker, so the queue is drained before the disk is
        // looked at. The scan up to 20 leaves room above step 12, the highest reached here.
        m_history.flush();
        std::vector<int> kept;
        for (int k = 0; k <= 20; ++k) {
            if (m_data->exists(ws::undo_path(k))) {
                kept.push_back(k);
            }
        }
        return kept;
    }

    std::filesystem::path m_root;
    std::unique_ptr<host::DataFolder> m_data;
    std::unique_ptr<app::SnapshotWriter> m_writer;
    app::UndoHistory m_history;
    std::vector<std::string> m_restored;
    bool m_restores = true;
    int m_nothing = 0;
};

// The push at step 0 and twelve fills make snapshots 0 to 12. Keeping ten leaves 3 to 12, which
// allows nine steps back, from 12 down to 3.
TEST_F(UndoHistoryTest, KeepsTheLastTenSnapshotsAndStepsBackThroughThem) {
    m_history.push(std::make_shared<host::Texture2D>(6, 6));
    for (int i = 0; i < 12; ++i) {
        fill();
    }
    EXPECT_EQ(snapshots_on_disk(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(undo(), Undone::Restored) << i;
    }
    EXPECT_EQ(m_history.korak, 3);
    // A step back loads the snapshot below the current one, so the ninth, taken at step 4, asks
    // for 3.
    EXPECT_EQ(m_restored.back(), ws::undo_path(3));
    EXPECT_EQ(snapshots_on_disk(), std::vector<int>{3}) << "each step back deletes the newest";
    EXPECT_EQ(m_nothing, 0);
    // Snapshot 2 was dropped by the depth: the tenth step back changes nothing.
    EXPECT_EQ(undo(), Undone::Missing);
    EXPECT_EQ(m_history.korak, 3);
    EXPECT_EQ(m_nothing, 1);
}

TEST_F(UndoHistoryTest, NothingBeforeTheFirstStepAndARefusedRestoreChangeNothing) {
    EXPECT_EQ(undo(), Undone::Nothing);
    EXPECT_EQ(m_history.korak, 0);
    EXPECT_EQ(m_nothing, 1);
    EXPECT_TRUE(m_restored.empty());

    m_history.push(std::make_shared<host::Texture2D>(6, 6));
    fill();
    // The load callback now says no: the step must stay at 1 and snapshot 1 must survive, so that
    // undo does not lose the current picture.
    m_restores = false; // the snapshot does not load
    EXPECT_EQ(undo(), Undone::Missing);
    EXPECT_EQ(m_history.korak, 1);
    EXPECT_EQ(m_nothing, 2);
    EXPECT_EQ(snapshots_on_disk(), (std::vector<int>{0, 1})) << "the newest is kept";
}

TEST_F(UndoHistoryTest, StepsBelowTheSavedProgressMoveItsMark) {
    m_history.push(std::make_shared<host::Texture2D>(6, 6));
    fill();
    fill();
    // Progress is marked as saved at step 2. The undo to step 1 goes below that and pulls the mark
    // down to 1, and filling up to step 2 again leaves it there.
    m_history.mark(4, 2);
    ASSERT_EQ(undo(), Undone::Restored);
    EXPECT_EQ(m_history.saved_step(), 1);
    fill();
    EXPECT_EQ(m_history.saved_step(), 1) << "a fill does not move it";
}

TEST_F(UndoHistoryTest, ClearDeletesTheSnapshotsAndAReadOnlyRunWritesNone) {
    m_history.push(std::make_shared<host::Texture2D>(6, 6));
    fill();
    m_history.clear();
    // Checked without a flush, so the folder has to be gone by the time clear() returns.
    EXPECT_FALSE(m_data->exists(ws::undo_folder()));

    m_data->set_read_only(true);
    fill();
    m_data->set_read_only(false);
    EXPECT_TRUE(snapshots_on_disk().empty());
}

} // namespace
