#pragma once

// Physical floors measured beside a benchmark in the same run: copying or reading the same
// bytes the measured work has to touch. A benchmark times its own loop with `FloorClock` and
// reports the ratio of its time to the floor's as the counter "x_floor", so that one line of
// the output shows how far the work is from its floor however busy the machine is.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <span>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace bench_floors {

// The median of `runs` timings of `work`, in seconds.
template <class Work> double median_seconds(int runs, Work&& work) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

// Copying `bytes` bytes from one buffer to another with memcpy, on one thread.
inline double memcpy_seconds(std::size_t bytes, int runs = 31) {
    std::vector<std::uint8_t> from(bytes, 1);
    std::vector<std::uint8_t> to(bytes, 2);
    return median_seconds(runs, [&] {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}

namespace detail {

// An OR of the 64-bit words, in four lanes that the compiler keeps in vector registers.
inline std::uint64_t or_words(const std::uint8_t* p, std::size_t words) {
    std::uint64_t lanes[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i + 4 <= words; i += 4) {
        for (int k = 0; k < 4; ++k) {
            std::uint64_t w;
            std::memcpy(&w, p + (i + static_cast<std::size_t>(k)) * 8, 8);
            lanes[k] |= w;
        }
    }
    return lanes[0] | lanes[1] | lanes[2] | lanes[3];
}

#if defined(__x86_64__) || defined(__i386__)
// The same with AVX2, eight 32-byte loads a step.
__attribute__((target("avx2"))) inline std::uint64_t or_words_avx2(const std::uint8_t* p,
                                                                   std::size_t words) {
    __m256i acc[8];
    for (auto& a : acc) {
        a = _mm256_setzero_si256();
    }
    const std::size_t bytes = words * 8;
    for (std::size_t i = 0; i + 256 <= bytes; i += 256) {
        for (int k = 0; k < 8; ++k) {
            acc[k] = _mm256_or_si256(
                acc[k], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32 * k)));
        }
    }
    for (int k = 1; k < 8; ++k) {
        acc[0] = _mm256_or_si256(acc[0], acc[k]);
    }
    return static_cast<std::uint64_t>(
        _mm256_extract_epi64(acc[0], 0) | _mm256_extract_epi64(acc[0], 1) |
        _mm256_extract_epi64(acc[0], 2) | _mm256_extract_epi64(acc[0], 3));
}
#endif

} // namespace detail

// Reading `bytes` bytes once (an OR of all of them in vector registers, 256-bit ones where the
// processor has AVX2), on one thread.
inline double read_seconds(std::span<const std::uint8_t> bytes, int runs = 31) {
#if defined(__x86_64__) || defined(__i386__)
    const bool avx2 = __builtin_cpu_supports("avx2");
#else
    const bool avx2 = false;
#endif
    return median_seconds(runs, [&] {
        const std::size_t words = bytes.size() / 8;
        std::uint64_t sum = 0;
#if defined(__x86_64__) || defined(__i386__)
        if (avx2) {
            sum = detail::or_words_avx2(bytes.data(), words);
        } else
#endif
        {
            sum = detail::or_words(bytes.data(), words);
        }
        benchmark::DoNotOptimize(sum);
    });
}

// Times a benchmark's loop from its first iteration to its end, for the ratio to a floor.
class FloorClock {
public:
    explicit FloorClock(benchmark::State& state) : m_state(state) {}
    // Call after the loop: sets "x_floor" (this loop's time an iteration over `floor`) and
    // "floor_ms".
    void report(double floor_seconds) {
        const double total =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        const double each =
            total /
            static_cast<double>(std::max<benchmark::IterationCount>(1, m_state.iterations()));
        m_state.counters["x_floor"] = each / floor_seconds;
        m_state.counters["floor_ms"] = floor_seconds * 1e3;
    }

private:
    benchmark::State& m_state;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace bench_floors
