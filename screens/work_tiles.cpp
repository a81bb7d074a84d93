/*
 * Turns work files into small tile pictures on worker threads. A tile's state runs from idle
 * through queued, making and ready to taken: want() fills the queue, work() empties it through
 * make(), take_ready() hands the results to the caller's thread, and forget() makes a taken tile
 * idle again. One mutex guards the states, the queue, the results and the flags; it is released
 * while pictures are read, decoded or written. A cached picture is named after the work file's
 * size and time of change, so a changed file does not find its old entry.
 */
#include "screens/work_tiles.h"

#include "engine/saved_pictures.h"
#include "engine/work_storage.h"
#include "host/data_folder.h"
#include "host/free_memory.h"
#include "host/log.h"
#include "host/texture.h"
#include "screens/library_grid.h"

#include <algorithm>
#include <filesystem>

namespace app {

namespace {

// The cache entry of a work file: its numbers, its size and its time of change; empty when the
// file cannot be looked at.
std::string cache_key(const host::DataFolder& data, const work_list::WorkId& w) {
    const std::filesystem::path file = data.full_path(work_storage::finished_path(w.a, w.k));
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        return {};
    }
    const auto changed = std::filesystem::last_write_time(file, ec);
    if (ec) {
        return {};
    }
    const auto ticks = changed.time_since_epoch().count();
    // Picture 3, instance 12, with 5000 bytes and changed at tick 77, gives
    // "/Tiles/3-12-5000-77.png".
    return std::string(WorkTiles::k_cache_folder) + "/" + std::to_string(w.a) + "-" +
           std::to_string(w.k) + "-" + std::to_string(size) + "-" + std::to_string(ticks) + ".png";
}

} // namespace

// m_state is sized from m_works, since the parameter has been moved from by then; this relies on
// m_works being declared before m_state. Every tile starts idle.
WorkTiles::WorkTiles(const host::DataFolder& data, host::DataFolder* cache,
                     std::vector<work_list::WorkId> works)
    : m_data(data), m_cache(cache), m_works(std::move(works)), m_state(m_works.size()) {
    if (m_works.empty()) {
        if (m_cache) {
            // No worker is started without works, so the leftover entries are removed here on the
            // calling thread.
            drop_stale_cache_entries();
        }
        return;
    }
    // hardware_concurrency() may return 0 when the number is unknown. With 8 cores and 40 works
    // two threads start; with 8 cores and one work, one.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::min<std::size_t>({cores, k_workers, m_works.size()});
    for (std::size_t i = 0; i < count; ++i) {
        m_workers.emplace_back([this] { work(); });
    }
}

WorkTiles::~WorkTiles() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // A worker in the middle of a tile finishes it, cache write included, before it looks at the
    // flag, so the join below can last as long as a decode.
    m_work_changed.notify_all();
    for (std::thread& t : m_workers) {
        t.join();
    }
}

// Runs on a worker without the mutex. `made_anew` and `key` tell work() whether there is a new
// picture to keep and under which name; an empty `key` means that it is not kept.
std::shared_ptr<host::Texture2D> WorkTiles::make(std::size_t i, std::string& why, bool& made_anew,
                                                 std::string& key) {
    made_anew = false;
    const work_list::WorkId w = m_works[i];
    key = m_cache ? cache_key(m_data, w) : std::string();
    if (!key.empty() && m_cache->exists(key)) {
        // Kept apart from `why`, so that a damaged cache entry is not reported as the reason the
        // work itself failed.
        std::string cache_why;
        if (auto bytes = read_saved_picture_file(*m_cache, key, cache_why)) {
            if (auto tile = decode_saved_picture_any_side(*bytes, cache_why)) {
                return tile;
            }
        }
        // A damaged entry is made again below and written over.
    }
    std::shared_ptr<host::Texture2D> tile;
    if (auto bytes = read_saved_picture_file(m_data, work_storage::finished_path(w.a, w.k), why)) {
        tile = library_grid::shrink_to_thumbnail(decode_saved_picture_any_side(*bytes, why),
                                                 k_tile_side);
    }
    made_anew = tile != nullptr;
    return tile;
}

void WorkTiles::work() {
    for (;;) {
        std::unique_lock lock(m_mutex);
        // When nothing is wanted: the cache is tidied once the first wanted tiles are asked
        // for, and the memory the decodes used is given back (not more often than
        // k_trim_every, so that a scroll does not pay for it frame after frame).
        const auto trim_due = [this] {
            return m_made_since_trim > 0 &&
                   std::chrono::steady_clock::now() - m_last_trim >= k_trim_every;
        };
        // The time limit is needed for trimming: trim_due() turns true by the passing of time
        // alone, and nothing notifies then. A worker that wakes with nothing to do goes round
        // again.
        m_work_changed.wait_for(lock, k_trim_every, [&] {
            return m_stop || !m_queue.empty() || (m_cache && m_asked && !m_cleaned) || trim_due();
        });
        if (m_stop) {
            return;
        }
        if (m_queue.empty()) {
            if (m_cache && m_asked && !m_cleaned) {
                // Set before unlocking, so that another worker does not start the same tidying.
                m_cleaned = true;
                lock.unlock();
                drop_stale_cache_entries();
            } else if (trim_due()) {
                m_made_since_trim = 0;
                m_last_trim = std::chrono::steady_clock::now();
                lock.unlock();
                give_back_memory();
            }
            continue;
        }
        const std::size_t i = m_queue.front();
        m_queue.pop_front();
        // From here on want() neither drops nor queues this tile again, so two workers cannot make
        // it at once.
        m_state[i] = State::making;
        lock.unlock();

        std::string why;
        std::string key;
        bool made_anew = false;
        std::shared_ptr<host::Texture2D> tile = make(i, why, made_anew, key);
        // The tile is handed over first; keeping it for the next visit can wait.
        std::shared_ptr<host::Texture2D> keep = made_anew && !key.empty() ? tile : nullptr;
        lock.lock();
        m_state[i] = State::ready;
        ++m_made_since_trim;
        m_ready.push_back({i, std::move(tile), std::move(why)});
        lock.unlock();
        m_made.notify_all();
        // `keep` holds a share of the picture, so it stays alive for the encoding even if the
        // taker has dropped it.
        if (keep) {
            if (auto png = keep->encode_png()) {
                auto written = m_cache->write_file(key, *png);
                // exchange() returns the earlier value, so among all workers only the first failed
                // write is logged.
                if (!written && !m_cache_failed.exchange(true)) {
                    host::log_warning("my works: the tile cache is not kept: " + written.error());
                }
            }
        }
    }
}

void WorkTiles::give_back_memory() {
    // Each decode holds a whole picture for a moment; the allocator keeps what the workers
    // freed for their next ones, and a long scroll would keep it resident for nothing.
    host::give_back_free_memory();
}

void WorkTiles::drop_stale_cache_entries() {
    std::vector<std::string> wanted;
    for (const work_list::WorkId& w : m_works) {
        const std::string key = cache_key(m_data, w);
        if (!key.empty()) {
            // Cut down to the bare file name, as the folder listing is compared by name:
            // "/Tiles/3-12-5000-77.png" becomes "3-12-5000-77.png".
            wanted.push_back(key.substr(key.rfind('/') + 1));
        }
    }
    std::sort(wanted.begin(), wanted.end());
    for (const std::string& name : m_cache->list_files(k_cache_folder)) {
        if (!std::binary_search(wanted.begin(), wanted.end(), name)) {
            (void)m_cache->delete_file(std::string(k_cache_folder) + "/" + name);
        }
    }
}

void WorkTiles::want(std::span<const std::size_t> tiles) {
    {
        std::lock_guard lock(m_mutex);
        // Waiting tiles go back to idle first, so the new list alone sets the order. With 4 and 5
        // queued, wanting 5 and 9 leaves 5, 9 in the queue and 4 idle.
        for (const std::size_t q : m_queue) {
            m_state[q] = State::idle;
        }
        m_queue.clear();
        for (const std::size_t t : tiles) {
            // An index given twice is queued once, because its first turn has already changed the
            // state; an index out of range is ignored.
            if (t < m_state.size() && m_state[t] == State::idle) {
                m_state[t] = State::queued;
                m_queue.push_back(t);
            }
        }
        m_asked = true;
    }
    m_work_changed.notify_all();
}

void WorkTiles::wait_for(std::span<const std::size_t> tiles) {
    std::unique_lock lock(m_mutex);
    // A ready tile ends the wait even before take_ready() has collected it. Idle tiles do not hold
    // it up, so want() has to come first.
    m_made.wait(lock, [&] {
        return std::none_of(tiles.begin(), tiles.end(), [&](std::size_t t) {
            return t < m_state.size() &&
                   (m_state[t] == State::queued || m_state[t] == State::making);
        });
    });
}

void WorkTiles::forget(std::size_t i) {
    std::lock_guard lock(m_mutex);
    // A tile that is queued, being made or waiting to be collected keeps its state, so it is not
    // made twice.
    if (i < m_state.size() && m_state[i] == State::taken) {
        m_state[i] = State::idle;
    }
}

void WorkTiles::take_ready(
    const std::function<bool(std::size_t, std::shared_ptr<host::Texture2D>)>& take) {
    std::vector<Made> ready;
    {
        std::lock_guard lock(m_mutex);
        // Swapped out so that `take` and forget() run with the mutex free; forget() locks it
        // itself. The tiles are marked taken before the loop below because forget() accepts only
        // that state.
        ready.swap(m_ready);
        for (const Made& m : ready) {
            m_state[m.index] = State::taken;
        }
    }
    for (Made& m : ready) {
        // A failed tile is offered too, as null. If the taker accepts it, it stays taken and is
        // not tried again until forget() is called for it.
        if (!m.picture) {
            const work_list::WorkId w = m_works[m.index];
            host::log_warning("my works: " + work_storage::finished_path(w.a, w.k) + " " + m.why +
                              ", skipped");
        }
        if (!take(m.index, std::move(m.picture))) {
            forget(m.index);
        }
    }
}

} // namespace app
