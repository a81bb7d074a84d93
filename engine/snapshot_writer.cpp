#include "engine/snapshot_writer.h"

#include "host/data_folder.h"
#include "host/log.h"
#include "host/png_codec.h"
#include "host/texture.h"

namespace app {

SnapshotWriter::SnapshotWriter(host::DataFolder& data) : m_data(data) {
    m_worker = std::thread([this] { run(); });
}

SnapshotWriter::~SnapshotWriter() {
    flush();
    {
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
    }
    auto src = texture->pixels32();
    job.pixels.assign(src.begin(), src.end());
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void SnapshotWriter::write_bytes(std::string path, std::vector<std::uint8_t> bytes,
                                 std::string what) {
    Job job;
    job.path = std::move(path);
    job.file = std::move(bytes);
    job.what = std::move(what);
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
            if (m_jobs.empty()) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
        }
        if (job.file) {
            if (auto written = m_data.write_file(job.path, *job.file); !written) {
                host::log_warning(job.what + " not written: " + written.error());
            }
            {
                std::lock_guard lock(m_mutex);
                m_busy = false;
            }
            m_changed.notify_all();
            continue;
        }
        const std::uint8_t* pixels = job.pixels.empty() ? nullptr : &job.pixels.data()->r;
        if (job.source) {
            auto src = job.source->pixels32();
            own.assign(src.begin(), src.end());
            job.source.reset();
            pixels = &own.data()->r;
            {
                std::lock_guard lock(m_mutex);
                --m_uncopied;
            }
            m_changed.notify_all();
        }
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
            if (!job.pixels.empty() && m_spare.size() < 2) {
                m_spare.push_back(std::move(job.pixels));
            }
            m_busy = false;
        }
        m_changed.notify_all();
    }
}

} // namespace app
