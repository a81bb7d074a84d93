#pragma once

// Building blocks of the sound generator: a seeded random source, pitch, envelopes, simple
// filters and a table oscillator. Everything is plain arithmetic on floats and doubles, so a
// given seed always gives the same samples.

#include <array>
#include <cstdint>
#include <vector>

namespace sounds {

inline constexpr int k_rate = 44100;
inline constexpr double k_two_pi = 6.283185307179586;

class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    [[nodiscard]] std::uint64_t next();
    // Uniform in [0, 1).
    [[nodiscard]] double uniform();
    [[nodiscard]] double range(double lo, double hi);

private:
    std::uint64_t m_state;
};

// A sound as one sample vector per channel, all of equal length, samples in -1..1.
using Channels = std::vector<std::vector<float>>;

// Frequency of a MIDI note number (69 = A 440 Hz).
[[nodiscard]] double midi_hz(double note);

[[nodiscard]] std::size_t seconds_to_frames(double seconds);

// Rises from 0 to 1 over `attack`, holds, and falls back to 0 over `release` after `hold`
// (both ends shaped as half cosines, so the edges are smooth).
[[nodiscard]] double smooth_envelope(double t, double attack, double hold, double release);

// One-pole low-pass filter.
class LowPass {
public:
    LowPass(double cutoff_hz);
    float process(float x);

private:
    float m_a;
    float m_state = 0.0f;
};

// State-variable band-pass filter whose centre frequency may change every sample.
class BandPass {
public:
    explicit BandPass(double q) : m_damping(1.0 / q) {}
    float process(float x, double centre_hz);

private:
    double m_damping;
    double m_low = 0.0;
    double m_band = 0.0;
};

// A single-cycle wave built from harmonic amplitudes, read with linear interpolation.
class WaveTable {
public:
    explicit WaveTable(const std::vector<double>& harmonics);
    // The wave at phase `cycles` (any real number; one unit is one cycle).
    [[nodiscard]] float at(double cycles) const;

private:
    static constexpr int k_size = 4096;
    std::array<float, k_size + 1> m_table{};
};

} // namespace sounds
