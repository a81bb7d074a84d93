#include "host/band_workers.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace {

// Every band runs exactly once, whatever the number of bands against the threads.
TEST(BandWorkers, RunsEveryBandOnceAndReturnsWhenAllAreDone) {
    for (int threads : {1, 3, 8}) {
        host::BandWorkers workers(threads);
        EXPECT_EQ(workers.threads(), threads);
        for (int bands : {0, 1, 2, 7, 64}) {
            std::vector<int> runs(static_cast<std::size_t>(bands), 0);
            workers.run(bands, [&](int band) { ++runs[static_cast<std::size_t>(band)]; });
            for (int b = 0; b < bands; ++b) {
                EXPECT_EQ(runs[static_cast<std::size_t>(b)], 1)
                    << threads << " threads, band " << b << " of " << bands;
            }
        }
    }
}

// Two threads running work at the same time take turns; neither sees the other's bands.
TEST(BandWorkers, CallsFromTwoThreadsTakeTurns) {
    host::BandWorkers workers(4);
    std::atomic<int> wrong{0};
    auto caller = [&](int id) {
        for (int round = 0; round < 200; ++round) {
            std::vector<int> seen(16, 0);
            workers.run(16, [&](int band) { seen[static_cast<std::size_t>(band)] += id; });
            for (int v : seen) {
                wrong += v != id;
            }
        }
    };
    std::thread a(caller, 1);
    std::thread b(caller, 2);
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
}

// A thread pinned to fewer cores than the machine has (taskset, a container's CPU set) counts
// only the cores it may run on.
TEST(BandWorkers, CountsTheCoresThisThreadMayRunOn) {
    cpu_set_t before;
    CPU_ZERO(&before);
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    int first = 0;
    while (!CPU_ISSET(first, &before)) {
        ++first;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int pinned = host::BandWorkers::usable_cores();
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(pinned, 1);
    EXPECT_EQ(host::BandWorkers::usable_cores(), CPU_COUNT(&before));
}

} // namespace
