#pragma once

// A few threads kept for splitting one piece of work into bands: the caller works on bands
// itself and returns once every band is done. Made for work inside a frame (scaling the
// picture after a fill, composing an effect), where starting threads each time would cost
// more than the split saves.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

class BandWorkers {
public:
    // `threads` counts the caller: 1 runs every band on the caller.
    explicit BandWorkers(int threads);
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;
    ~BandWorkers();

    [[nodiscard]] int threads() const { return static_cast<int>(m_workers.size()) + 1; }

    // Calls work(band) once for every band in 0 .. bands - 1, spread over the caller and the
    // workers, and returns when all have returned. Calls from several threads take turns;
    // `work` must not call run itself.
    void run(int bands, const std::function<void(int)>& work);

    // The process's workers: as many threads as the cores it may run on, at most 16.
    static BandWorkers& shared();
    // How many cores this process may run on (its CPU affinity), at least 1.
    [[nodiscard]] static int usable_cores();

private:
    void serve();
    // Takes bands of the current run until none is left.
    void take_bands();

    std::vector<std::thread> m_workers;
    std::mutex m_run; // one run at a time
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_work = nullptr;
    std::uint64_t m_generation = 0;
    int m_bands = 0;
    int m_next = 0;     // the next band to take
    int m_finished = 0; // bands done in this run
    bool m_stop = false;
};

} // namespace host
