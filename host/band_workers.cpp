#include "host/band_workers.h"

#include <algorithm>
#include <sched.h>

namespace host {

BandWorkers::BandWorkers(int threads) {
    for (int i = 1; i < threads; ++i) {
        m_workers.emplace_back([this] { serve(); });
    }
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers) {
        t.join();
    }
}

int BandWorkers::usable_cores() {
    // The cores this process may run on, not those the machine has: a run pinned to two cores
    // (taskset, a container's CPU set) with a thread per machine core would spend its time
    // waking threads that cannot run.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

BandWorkers& BandWorkers::shared() {
    // Kept for the whole run and never taken down: its threads wait for work until the
    // process ends, rather than being joined while the process exits beside whatever else
    // runs then (a leak checker stopping every thread, for one).
    static BandWorkers* workers = new BandWorkers(std::clamp(usable_cores(), 1, 16));
    return *workers;
}

void BandWorkers::run(int bands, const std::function<void(int)>& work) {
    if (bands <= 0) {
        return;
    }
    if (bands == 1 || m_workers.empty()) {
        for (int b = 0; b < bands; ++b) {
            work(b);
        }
        return;
    }
    std::lock_guard turn(m_run);
    {
        std::lock_guard lock(m_mutex);
        m_work = &work;
        m_bands = bands;
        m_next = 0;
        m_finished = 0;
        ++m_generation;
    }
    m_wake.notify_all();
    take_bands();
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_finished == m_bands; });
    m_work = nullptr;
}

void BandWorkers::take_bands() {
    std::unique_lock lock(m_mutex);
    while (m_work && m_next < m_bands) {
        const int band = m_next++;
        const std::function<void(int)>& work = *m_work;
        lock.unlock();
        work(band);
        lock.lock();
        if (++m_finished == m_bands) {
            m_done.notify_one();
        }
    }
}

void BandWorkers::serve() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop) {
                return;
            }
            seen = m_generation;
        }
        take_bands();
    }
}

} // namespace host
