#include "engine/picture_checks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace app {

bool CheckColors(const host::Color& c1, const host::Color& c2) {
    auto cut = [](float v) { return std::floor(v * 100.0f) / 100.0f; };
    const float limit = 0.02f;
    return std::fabs(cut(c1.r) - cut(c2.r)) < limit && std::fabs(cut(c1.g) - cut(c2.g)) < limit &&
           std::fabs(cut(c1.b) - cut(c2.b)) < limit;
}

namespace {

// Near-white pixels of one block, counted without branches so the loop vectorises.
int count_block(const std::uint32_t* p, std::size_t n) {
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = p[i];
        const std::uint32_t sum = (v & 0xffu) + ((v >> 8) & 0xffu) + ((v >> 16) & 0xffu);
        count += sum > 752u ? 1 : 0;
    }
    return count;
}

#if defined(__x86_64__) || defined(__i386__)
#define VINTARO_NEAR_WHITE_AVX2 1

// The same count with AVX2, 64 pixels a step. Only a channel above 242 can be part of a sum
// above 752 (the two others give at most 510), so each channel's excess over 242 (0 .. 13,
// a saturating byte subtraction) sums above 26 exactly where r + g + b is above 752. Most
// steps of a nearly finished picture have no excess at all and are passed with one test.
__attribute__((target("avx2"))) int count_block_avx2(const std::uint32_t* p, std::size_t n) {
    const __m256i base = _mm256_set1_epi8(static_cast<char>(242));
    const __m256i colour = _mm256_set1_epi32(0x00ffffff);
    const __m256i low = _mm256_set1_epi32(0xff);
    const __m256i limit = _mm256_set1_epi32(26);
    __m256i counts = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        __m256i excess[8];
        __m256i any = _mm256_setzero_si256();
        for (int k = 0; k < 8; ++k) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 8 * k));
            excess[k] = _mm256_and_si256(_mm256_subs_epu8(v, base), colour);
            any = _mm256_or_si256(any, excess[k]);
        }
        if (_mm256_testz_si256(any, any)) {
            continue;
        }
        for (const __m256i& e : excess) {
            const __m256i sum =
                _mm256_and_si256(_mm256_add_epi32(_mm256_add_epi32(e, _mm256_srli_epi32(e, 8)),
                                                  _mm256_srli_epi32(e, 16)),
                                 low);
            // The comparison gives -1 for each near-white pixel.
            counts = _mm256_sub_epi32(counts, _mm256_cmpgt_epi32(sum, limit));
        }
    }
    alignas(32) std::int32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), counts);
    int count = 0;
    for (std::int32_t c : lanes) {
        count += c;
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
    int (*count_of)(const std::uint32_t*, std::size_t) = count_block;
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
