/*
 * Queues pictures from the caller and has one worker thread turn them into PNG files in the data
 * folder. A job carries either the texture itself, for the worker to copy, or pixels already
 * copied by the caller, often just a band of changed rows. The worker keeps the last full picture
 * in its own buffer and lays each band over it, so jobs must be taken strictly in queue order. One
 * mutex guards the queue and flags; `m_wake` tells the worker of jobs, `m_changed` tells callers
 * of progress.
 */
#include "engine/snapshot_writer.h"

#include "host/data_folder.h"
#include "host/log.h"
#include "host/png_codec.h"
#include "host/texture.h"

#include <algorithm>
#include <cstring>

namespace app {

SnapshotWriter::SnapshotWriter(host::DataFolder& data) : m_data(data) {
    m_worker = std::thread([this] { run(); });
}

SnapshotWriter::~SnapshotWriter() {
    flush();
    {
        // Set under the mutex so that the worker cannot miss it between testing its wait condition
        // and going to sleep.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

void SnapshotWriter::write(std::string path, std::shared_ptr<const host::Texture2D> texture,
                           std::optional<std::string> drop) {
    Job job;
    job.path = std::move(path);
    job.width = texture->width();
    job.height = texture->height();
    job.drop = std::move(drop);
    {
        std::unique_lock lock(m_mutex);
        // Both tests are needed: the job in the worker's hands is no longer in the queue. This
        // also keeps `m_uncopied` at 1 or less.
        if (m_jobs.empty() && !m_busy) {
            job.source = std::move(texture);
            ++m_uncopied;
            m_jobs.push_back(std::move(job));
            lock.unlock();
            m_wake.notify_one();
            return;
        }
        if (!m_spare.empty()) {
            job.pixels = std::move(m_spare.back());
            m_spare.pop_back();
        }
        // The worker may still be copying the job before into m_last.
        m_changed.wait(lock, [this] { return m_uncopied == 0; });
    }
    // `m_last` is used without the lock from here: the worker writes it only for a job with a
    // source, and none is left. This relies on one thread at a time calling `write`.
    auto src = texture->pixels32();
    const auto width = static_cast<std::size_t>(job.width);
    if (m_last_width == job.width && m_last_height == job.height && m_last.size() == src.size()) {
        // Only the rows that differ from the job before: the first to the last of them.
        auto row_differs = [&](int y) {
            const std::size_t at = static_cast<std::size_t>(y) * width;
            return std::memcmp(&src[at], &m_last[at], width * sizeof(host::Color32)) != 0;
        };
        // With 1024 rows of which 300 and 339 differ, first becomes 300 and end 340, so 40 rows
        // are queued, equal ones between them included. If nothing differs, both end at 1024 and
        // the job has no pixels; the worker then encodes its buffer as it stands.
        int first = 0;
        while (first < job.height && !row_differs(first)) {
            ++first;
        }
        int end = job.height;
        while (end > first && !row_differs(end - 1)) {
            --end;
        }
        const auto from = src.begin() + static_cast<std::ptrdiff_t>(first * width);
        const auto to = src.begin() + static_cast<std::ptrdiff_t>(end * width);
        job.first_row = first;
        job.pixels.assign(from, to);
        std::copy(from, to, m_last.begin() + static_cast<std::ptrdiff_t>(first * width));
    } else {
        job.first_row = 0;
        job.pixels.assign(src.begin(), src.end());
        m_last.assign(src.begin(), src.end());
        m_last_width = job.width;
        m_last_height = job.height;
    }
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void SnapshotWriter::wait_for_copies() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_uncopied == 0; });
}

void SnapshotWriter::flush() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

std::size_t SnapshotWriter::pending() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.size() + (m_busy ? 1 : 0);
}

void SnapshotWriter::run() {
    std::vector<host::Color32> own; // the worker's buffer for pixels it copies itself
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            // Woken with an empty queue means a stop; jobs still queued are finished first.
            if (m_jobs.empty()) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Set under the same lock as the pop, so `flush` never sees an empty queue and an idle
            // worker while a job is in hand.
            m_busy = true;
        }
        const std::size_t count = static_cast<std::size_t>(job.width) * job.height;
        if (job.source) {
            auto src = job.source->pixels32();
            own.assign(src.begin(), src.end());
            // Let go before `m_uncopied` drops, so the worker no longer holds the texture when
            // `wait_for_copies` returns.
            job.source.reset();
            {
                // The next job queued is told apart from this one.
                std::lock_guard lock(m_mutex);
                m_last = own;
                m_last_width = job.width;
                m_last_height = job.height;
                --m_uncopied;
            }
            m_changed.notify_all();
        } else if (job.first_row == 0 && job.pixels.size() == count) {
            // The swap leaves the old buffer in job.pixels, to be kept as a spare below.
            own.swap(job.pixels);
        } else if (own.size() == count) {
            // The rows outside the band stay from the job before. At width 1024, first_row 300
            // starts at pixel 307,200.
            std::copy(job.pixels.begin(), job.pixels.end(),
                      own.begin() + static_cast<std::ptrdiff_t>(job.first_row) * job.width);
        } else {
            host::log_warning("undo: snapshot rows without their picture " + job.path);
            own.assign(count, host::Color32{0, 0, 0, 0});
        }
        const std::uint8_t* pixels = own.empty() ? nullptr : &own.data()->r;
        auto png = host::encode_png(pixels, job.width, job.height, host::RowOrder::BottomUp);
        if (!png) {
            host::log_warning("undo: snapshot not encoded " + job.path + ": " + png.error());
        } else if (auto written = m_data.write_file(job.path, *png); !written) {
            host::log_warning("undo: snapshot not written " + job.path + ": " + written.error());
        }
        if (job.drop && m_data.exists(*job.drop)) {
            (void)m_data.delete_file(*job.drop);
        }
        {
            std::lock_guard lock(m_mutex);
            // At most two buffers are kept, which bounds the memory held after a burst of jobs.
            if (!job.pixels.empty() && m_spare.size() < 2) {
                m_spare.push_back(std::move(job.pixels));
            }
            m_busy = false;
        }
        m_changed.notify_all();
    }
}

} // namespace app
