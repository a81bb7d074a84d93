#pragma once

// Writes undo snapshots off the main thread. Jobs run one at a time in the order they were
// given, and `flush` waits for all of them, so whoever reads or deletes snapshots sees exactly
// what the synchronous order would have left.
//
// The pixels of a snapshot are copied where it costs the main thread least: when the worker
// is idle it copies them itself at once, and the main thread must call `wait_for_copies`
// before it next changes the texture (a fill comes frames later, long after the copy is
// done); when the worker is busy the main thread copies on the spot only the rows that differ
// from the snapshot queued before it, which the worker lays over that one, so that a quick run
// of fills queues a few rows each and not a whole picture each.

#include "host/color.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace host {
class DataFolder;
class Texture2D;
} // namespace host

namespace app {

class SnapshotWriter {
public:
    explicit SnapshotWriter(host::DataFolder& data);
    SnapshotWriter(const SnapshotWriter&) = delete;
    SnapshotWriter& operator=(const SnapshotWriter&) = delete;
    ~SnapshotWriter();

    // Writes the texture's current pixels to `path`, then deletes `drop`.
    void write(std::string path, std::shared_ptr<const host::Texture2D> texture,
               std::optional<std::string> drop);
    // Waits until no job still needs to read a texture; call before changing one.
    void wait_for_copies();
    // Waits until every job given so far is done.
    void flush();
    [[nodiscard]] std::size_t pending() const;

private:
    struct Job {
        std::string path;
        int width = 0;
        int height = 0;
        std::shared_ptr<const host::Texture2D> source; // still to be copied by the worker
        // Rows first_row .. first_row + pixels.size() / width - 1 of the picture, the others
        // being those of the job before.
        int first_row = 0;
        std::vector<host::Color32> pixels;
        std::optional<std::string> drop;
    };
    void run();

    host::DataFolder& m_data;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    std::vector<std::vector<host::Color32>> m_spare; // pixel buffers kept for reuse
    // The pixels of the last job queued, which the next one is told apart from; its size is
    // that of the last picture (empty before the first job).
    std::vector<host::Color32> m_last;
    int m_last_width = 0;
    int m_last_height = 0;
    int m_uncopied = 0;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace app
