#pragma once

// The pictures of my works' tiles, made off the main thread. Each work's file is read, decoded
// and shrunk to tile size by a few worker threads, in list order, so the first rows are ready
// first; the main thread waits only for the tiles in view and then takes the others as they
// come, a few each frame. Only the shrunk pictures are kept (a quarter of the side: 256 KB a
// tile), so three hundred works stay well under 150 MB.
//
// With a cache folder, each shrunk picture is also kept there under the work's numbers and its
// file's size and time of change, so a later visit reads a small file instead of decoding the
// work again; entries of works that are gone or changed are removed.

#include "screens/work_list.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host {
class DataFolder;
class Texture2D;
} // namespace host

namespace app {

class WorkTiles {
public:
    // The side tiles are shrunk to at least: a 1024 picture becomes 256 x 256.
    static constexpr int k_tile_side = 256;

    // `cache` may be null (no cache).
    WorkTiles(const host::DataFolder& data, host::DataFolder* cache,
              std::vector<work_list::WorkId> works);
    WorkTiles(const WorkTiles&) = delete;
    WorkTiles& operator=(const WorkTiles&) = delete;
    // Stops the workers and waits for them; unfinished tiles are dropped.
    ~WorkTiles();

    // Blocks until the first `count` tiles are made (or failed).
    void wait_for_first(std::size_t count);
    // Hands each tile made since the last call to `take` (index, picture; null when the
    // file did not read or decode, with one log line), on the calling thread.
    void take_ready(const std::function<void(std::size_t, std::shared_ptr<host::Texture2D>)>& take);
    [[nodiscard]] bool all_taken() const { return m_taken_count == m_works.size(); }

    // The cache folder the tiles are kept in.
    static constexpr const char* k_cache_folder = "/Tiles";

private:
    void work();
    [[nodiscard]] std::shared_ptr<host::Texture2D> make(std::size_t i, std::string& why,
                                                        bool& made_anew);
    void drop_stale_cache_entries();

    const host::DataFolder& m_data;
    host::DataFolder* m_cache;
    // Cache file of each work ("/Tiles/<a>-<k>-<bytes>-<time>.png"), empty when unknown.
    std::vector<std::string> m_keys;
    std::atomic<bool> m_cleaned{false};
    std::atomic<bool> m_cache_failed{false}; // said once in the log
    std::vector<work_list::WorkId> m_works;
    std::vector<std::shared_ptr<host::Texture2D>> m_made;
    std::vector<std::string> m_why;
    std::vector<char> m_done;  // guarded by m_mutex
    std::vector<char> m_taken; // main thread only
    std::size_t m_taken_count = 0;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::thread> m_workers;
};

} // namespace app
