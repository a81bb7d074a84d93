/*
 * Produces repeatable random numbers in two ways. Rng advances a stored state, so its results
 * depend on the order of calls, while the noise functions hash position and seed and can be called
 * in any order. fractal_noise sums layers of value_noise, which blends hashed values at grid
 * corners.
 */
#include "noise.h"

#include <cmath>

namespace effects {
namespace {

std::uint32_t hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9e3779b1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Keeps the top 24 bits, which a float holds exactly: 0 maps to -1, 2^23 to 0, and the largest
// value to just under 1.
float lattice(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    return static_cast<float>(hash(x, y, seed) >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

} // namespace

std::uint64_t Rng::next() {
    // SplitMix64.
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float Rng::uniform() {
    return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
}

float Rng::range(float lo, float hi) {
    return lo + (hi - lo) * uniform();
}

float value_noise(float x, float y, std::uint32_t seed) {
    // Floor keeps the offset in 0..1 for negative positions too: -0.3 falls in cell -1 at offset
    // 0.7.
    float fx = std::floor(x);
    float fy = std::floor(y);
    auto ix = static_cast<std::int32_t>(fx);
    auto iy = static_cast<std::int32_t>(fy);
    float tx = fade(x - fx);
    float ty = fade(y - fy);
    float a = lattice(ix, iy, seed);
    float b = lattice(ix + 1, iy, seed);
    float c = lattice(ix, iy + 1, seed);
    float d = lattice(ix + 1, iy + 1, seed);
    float top = a + (b - a) * tx;
    float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float fractal_noise(float x, float y, std::uint32_t seed, int octaves, float gain) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * value_noise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        total += amplitude;
        amplitude *= gain;
        // Octaves are turned a little against each other so the lattice does not show.
        float nx = x * 1.6f - y * 1.2f;
        // The turn also doubles lengths, as 1.6² + 1.2² = 4. Both lines need the old x, hence the
        // temporaries.
        float ny = x * 1.2f + y * 1.6f;
        x = nx + 17.3f;
        y = ny + 5.1f;
    }
    // Three octaves at gain 0.5 divide by 1.75. At least one octave is needed, or this is 0 / 0.
    return sum / total;
}

float pixel_noise(int x, int y, std::uint32_t seed) {
    return lattice(x, y, seed);
}

} // namespace effects
