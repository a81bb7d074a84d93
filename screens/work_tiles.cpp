#include "screens/work_tiles.h"

#include "engine/saved_pictures.h"
#include "engine/work_storage.h"
#include "host/data_folder.h"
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
    return std::string(WorkTiles::k_cache_folder) + "/" + std::to_string(w.a) + "-" +
           std::to_string(w.k) + "-" + std::to_string(size) + "-" + std::to_string(ticks) + ".png";
}

} // namespace

WorkTiles::WorkTiles(const host::DataFolder& data, host::DataFolder* cache,
                     std::vector<work_list::WorkId> works)
    : m_data(data), m_cache(cache), m_works(std::move(works)), m_made(m_works.size()),
      m_why(m_works.size()), m_done(m_works.size(), 0), m_taken(m_works.size(), 0) {
    m_keys.resize(m_works.size());
    if (m_cache) {
        for (std::size_t i = 0; i < m_works.size(); ++i) {
            m_keys[i] = cache_key(m_data, m_works[i]);
        }
    }
    if (m_works.empty()) {
        if (m_cache) {
            drop_stale_cache_entries();
        }
        return;
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::min<std::size_t>({cores, 8, m_works.size()});
    for (std::size_t i = 0; i < count; ++i) {
        m_workers.emplace_back([this] { work(); });
    }
}

WorkTiles::~WorkTiles() {
    m_stop = true;
    for (std::thread& t : m_workers) {
        t.join();
    }
}

std::shared_ptr<host::Texture2D> WorkTiles::make(std::size_t i, std::string& why, bool& made_anew) {
    made_anew = false;
    const std::string& key = m_keys[i];
    if (m_cache && !key.empty() && m_cache->exists(key)) {
        std::string cache_why;
        if (auto bytes = read_saved_picture_file(*m_cache, key, cache_why)) {
            if (auto tile = decode_saved_picture_any_side(*bytes, cache_why)) {
                return tile;
            }
        }
        // A damaged entry is made again below and written over.
    }
    const work_list::WorkId w = m_works[i];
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
        const std::size_t i = m_next.fetch_add(1);
        if (i >= m_works.size() || m_stop) {
            // The first worker to run out of works tidies the cache.
            if (m_cache && !m_stop && !m_cleaned.exchange(true)) {
                drop_stale_cache_entries();
            }
            return;
        }
        std::string why;
        bool made_anew = false;
        std::shared_ptr<host::Texture2D> tile = make(i, why, made_anew);
        // The tile is handed over first; keeping it for the next visit can wait.
        std::shared_ptr<host::Texture2D> keep =
            made_anew && m_cache && !m_keys[i].empty() ? tile : nullptr;
        {
            std::lock_guard lock(m_mutex);
            m_made[i] = std::move(tile);
            m_why[i] = std::move(why);
            m_done[i] = 1;
        }
        m_changed.notify_all();
        if (keep) {
            if (auto png = keep->encode_png()) {
                auto written = m_cache->write_file(m_keys[i], *png);
                if (!written && !m_cache_failed.exchange(true)) {
                    host::log_warning("my works: the tile cache is not kept: " + written.error());
                }
            }
        }
    }
}

void WorkTiles::drop_stale_cache_entries() {
    std::vector<std::string> wanted;
    for (const std::string& key : m_keys) {
        if (!key.empty()) {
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

void WorkTiles::wait_for_first(std::size_t count) {
    count = std::min(count, m_works.size());
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] {
        return std::all_of(m_done.begin(), m_done.begin() + static_cast<std::ptrdiff_t>(count),
                           [](char d) { return d != 0; });
    });
}

void WorkTiles::take_ready(
    const std::function<void(std::size_t, std::shared_ptr<host::Texture2D>)>& take) {
    std::vector<std::pair<std::size_t, std::shared_ptr<host::Texture2D>>> ready;
    {
        std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < m_works.size(); ++i) {
            if (m_done[i] && !m_taken[i]) {
                m_taken[i] = 1;
                ++m_taken_count;
                if (!m_made[i]) {
                    const work_list::WorkId w = m_works[i];
                    host::log_warning("my works: " + work_storage::finished_path(w.a, w.k) + " " +
                                      m_why[i] + ", skipped");
                }
                ready.emplace_back(i, std::move(m_made[i]));
            }
        }
    }
    for (auto& [i, tile] : ready) {
        take(i, std::move(tile));
    }
}

} // namespace app
