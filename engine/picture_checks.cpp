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
int count_block(const std::uint32_t* p, std::size_t n) {
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = p[i];
        const std::uint32_t sum = (v & 0xffu) + ((v >> 8) & 0xffu) + ((v >> 16) & 0xffu);
        count += sum > 752u ? 1 : 0;
    }
    return count;
}

} // namespace

int count_near_white(std::span<const host::Color32> pixels, int allowance) {
    static_assert(sizeof(host::Color32) == 4);
    const auto* words = reinterpret_cast<const std::uint32_t*>(pixels.data());
    constexpr std::size_t k_block = 4096;
    int count = 0;
    for (std::size_t start = 0; start < pixels.size(); start += k_block) {
        const std::size_t n = std::min(k_block, pixels.size() - start);
        const int in_block = count_block(words + start, n);
        if (count + in_block > allowance) {
            // The block holds the pixel beyond the allowance: the count stops there.
            return allowance + 1;
        }
        count += in_block;
    }
    return count;
}

} // namespace app
