#include "screens/work_tiles.h"

#include "engine/saved_pictures.h"
#include "engine/work_storage.h"
#include "host/log.h"
#include "host/texture.h"
#include "screens/library_grid.h"

#include <algorithm>

namespace app {

WorkTiles::WorkTiles(const host::DataFolder& data, std::vector<work_list::WorkId> works)
    : m_data(data), m_works(std::move(works)), m_made(m_works.size()), m_why(m_works.size()),
      m_done(m_works.size(), 0), m_taken(m_works.size(), 0) {
    if (m_works.empty()) {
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

void WorkTiles::work() {
    for (;;) {
        const std::size_t i = m_next.fetch_add(1);
        if (i >= m_works.size() || m_stop) {
            return;
        }
        const work_list::WorkId w = m_works[i];
        std::string why;
        std::shared_ptr<host::Texture2D> tile;
        if (auto bytes =
                read_saved_picture_file(m_data, work_storage::finished_path(w.a, w.k), why)) {
            tile = library_grid::shrink_to_thumbnail(decode_saved_picture_any_side(*bytes, why),
                                                     k_tile_side);
        }
        {
            std::lock_guard lock(m_mutex);
            m_made[i] = std::move(tile);
            m_why[i] = std::move(why);
            m_done[i] = 1;
        }
        m_changed.notify_all();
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
                    host::log_line("my works: " + work_storage::finished_path(w.a, w.k) + " " +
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
