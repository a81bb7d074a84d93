#include "engine/picture_checks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app {

bool CheckColors(const host::Color& c1, const host::Color& c2) {
    auto cut = [](float v) { return std::floor(v * 100.0f) / 100.0f; };
    const float limit = 0.02f;
    return std::fabs(cut(c1.r) - cut(c2.r)) < limit && std::fabs(cut(c1.g) - cut(c2.g)) < limit &&
           std::fabs(cut(c1.b) - cut(c2.b)) < limit;
}

namespace {

// Near-white pixels of one block, counted without branches so the loop vectorises.
[[gnu::always_inline]] inline int count_block(const std::uint32_t* p, std::size_t n) {
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = p[i];
        const std::uint32_t sum = (v & 0xffu) + ((v >> 8) & 0xffu) + ((v >> 16) & 0xffu);
        count += sum > 752u ? 1 : 0;
    }
    return count;
}

int count_block_plain(const std::uint32_t* p, std::size_t n) {
    return count_block(p, n);
}

#if defined(__x86_64__) || defined(__i386__)
#define VINTARO_NEAR_WHITE_AVX2 1

// The same count with AVX2, 64 pixels a step. A pixel can only sum above 752 when each of its
// channels is above 242 (the two others give at most 510), so at least 240: its bits 0xf0 all
// set. A step where no pixel has them all (the least of the missing bits is not 0) holds no
// near-white pixel and is passed with one test, as are most steps of a nearly finished
// picture; the others are counted exactly as the plain loop counts.
__attribute__((target("avx2"))) int count_block_avx2(const std::uint32_t* p, std::size_t n) {
    int count = 0;
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        std::uint32_t least = ~0u;
        for (std::size_t k = 0; k < 64; ++k) {
            least = std::min(least, ~p[i + k] & 0x00f0f0f0u);
        }
        if (least == 0) {
            count += count_block(p + i, 64);
        }
    }
    return count + count_block(p + i, n - i);
}
#endif

bool processor_has_avx2() {
#ifdef VINTARO_NEAR_WHITE_AVX2
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

} // namespace

bool has_near_white_scan(NearWhiteScan scan) {
    return scan == NearWhiteScan::Plain || processor_has_avx2();
}

int count_near_white(std::span<const host::Color32> pixels, int allowance) {
    return count_near_white(pixels, allowance,
                            processor_has_avx2() ? NearWhiteScan::Avx2 : NearWhiteScan::Plain);
}

int count_near_white(std::span<const host::Color32> pixels, int allowance, NearWhiteScan scan) {
    static_assert(sizeof(host::Color32) == 4);
    const auto* words = reinterpret_cast<const std::uint32_t*>(pixels.data());
    int (*count_of)(const std::uint32_t*, std::size_t) = count_block_plain;
#ifdef VINTARO_NEAR_WHITE_AVX2
    if (scan == NearWhiteScan::Avx2 && processor_has_avx2()) {
        count_of = count_block_avx2;
    }
#else
    (void)scan;
#endif
    constexpr std::size_t k_block = 4096;
    int count = 0;
    for (std::size_t start = 0; start < pixels.size(); start += k_block) {
        const std::size_t n = std::min(k_block, pixels.size() - start);
        const int in_block = count_of(words + start, n);
        if (count + in_block > allowance) {
            // The block holds the pixel beyond the allowance: the count stops there.
            return allowance + 1;
        }
        count += in_block;
    }
    return count;
}

} // namespace app
