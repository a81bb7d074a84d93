#pragma once

// Writes undo snapshots off the main thread. The main thread only copies the pixels; a
// worker encodes the PNG and writes it atomically, then drops the snapshot that fell out of
// the history. Jobs run one at a time in the order they were given, and `flush` waits for
// all of them, so whoever reads or deletes snapshots sees exactly what the synchronous order
// would have left.

#include "host/color.h"

#include <condition_variable>
#include <deque>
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

    // Copies the texture's pixels now; writes them to `path` later, then deletes `drop`.
    void write(std::string path, const host::Texture2D& texture, std::optional<std::string> drop);
    // Waits until every job given so far is done.
    void flush();
    [[nodiscard]] std::size_t pending() const;

private:
    struct Job {
        std::string path;
        int width = 0;
        int height = 0;
        std::vector<host::Color32> pixels;
        std::optional<std::string> drop;
    };
    void run();

    host::DataFolder& m_data;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    std::vector<std::vector<host::Color32>> m_spare; // pixel buffers kept for reuse
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace app
