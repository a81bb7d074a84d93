#pragma once

// Deterministic randomness for the effect textures: a small generator with a fixed seed per
// texture and lattice noise that depends only on its seed and position, so every run draws
// the same pixels.

#include <cstdint>

namespace effects {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    [[nodiscard]] std::uint64_t next();
    // Uniform in [0, 1).
    [[nodiscard]] float uniform();
    [[nodiscard]] float range(float lo, float hi);

private:
    std::uint64_t m_state;
};

// Smooth value noise in about -1..1 with features one unit apart.
[[nodiscard]] float value_noise(float x, float y, std::uint32_t seed);

// Sum of `octaves` layers of value noise, each twice as fine and `gain` as strong as the one
// before; the result is scaled back to about -1..1.
[[nodiscard]] float fractal_noise(float x, float y, std::uint32_t seed, int octaves,
                                  float gain = 0.5f);

// White noise in -1..1 for one pixel.
[[nodiscard]] float pixel_noise(int x, int y, std::uint32_t seed);

} // namespace effects
