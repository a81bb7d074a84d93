#pragma once

// The pictures of my works' tiles, made off the main thread on demand. The screen tells which
// tiles it wants (those in and near the view, nearest first); a few worker threads read, decode
// and shrink those works' files, and the main thread takes the pictures as they come. A tile
// whose picture the screen lets go can be wanted again later and is then made anew, so only
// the pictures near the view are ever held, however long the list.
//
// With a cache folder, each shrunk picture is also kept there under the work's numbers and its
// file's size and time of change, so a later visit reads a small file instead of decoding the
// work again; entries of works that are gone or changed are removed once the workers are idle.

#include "screens/work_list.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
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
    // At most this many works are decoded at once; each decode holds the full picture.
    static constexpr std::size_t k_workers = 2;

    // `cache` may be null (no cache).
    WorkTiles(const host::DataFolder& data, host::DataFolder* cache,
              std::vector<work_list::WorkId> works);
    WorkTiles(const WorkTiles&) = delete;
    WorkTiles& operator=(const WorkTiles&) = delete;
    // Stops the workers and waits for them; unfinished tiles are dropped.
    ~WorkTiles();

    // The tiles wanted now, most wanted first. Those not yet asked for are queued; queued ones
    // left out are no longer made. Tiles being made or made already are not affected.
    void want(std::span<const std::size_t> tiles);
    // Blocks until none of `tiles` is queued or being made.
    void wait_for(std::span<const std::size_t> tiles);
    // Hands each tile made since the last call to `take` (index, picture; null when the
    // file did not read or decode, with one log line), on the calling thread. A picture the
    // taker does not keep is let go as by `forget`.
    void take_ready(const std::function<bool(std::size_t, std::shared_ptr<host::Texture2D>)>& take);
    // The picture of tile `i` was let go: it is made again when it is wanted again.
    void forget(std::size_t i);

    // The cache folder the tiles are kept in.
    static constexpr const char* k_cache_folder = "/Tiles";

private:
    enum class State : unsigned char { idle, queued, making, ready, taken };

    void work();
    [[nodiscard]] std::shared_ptr<host::Texture2D> make(std::size_t i, std::string& why,
                                                        bool& made_anew, std::string& key);
    void drop_stale_cache_entries();
    // Hands the memory freed by the decodes back to the system.
    static void give_back_memory();
    static constexpr std::chrono::milliseconds k_trim_every{100};

    const host::DataFolder& m_data;
    host::DataFolder* m_cache;
    std::atomic<bool> m_cache_failed{false}; // said once in the log
    std::vector<work_list::WorkId> m_works;
    // Guarded by m_mutex.
    std::vector<State> m_state;
    std::deque<std::size_t> m_queue;
    struct Made {
        std::size_t index;
        std::shared_ptr<host::Texture2D> picture;
        std::string why;
    };
    std::vector<Made> m_ready;
    bool m_asked = false; // want() was called
    std::size_t m_made_since_trim = 0;
    std::chrono::steady_clock::time_point m_last_trim{};
    bool m_cleaned = false;
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_work_changed; // the queue or the stop flag
    std::condition_variable m_made;         // a tile finished
    std::vector<std::thread> m_workers;
};

} // namespace app
