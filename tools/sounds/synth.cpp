/*
 * Implements the sources, filters and curves that instruments call once per sample. The random
 * source, the filters and the wave table are objects; the generator and filters change state on
 * each call, so the order of calls shapes the result, while a built table is only read.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {

std::uint64_t Rng::next() {
    // SplitMix64.
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double Rng::uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is just
    // below 1 and never rounds up to it.
    return static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
}

double Rng::range(double lo, double hi) {
    return lo + (hi - lo) * uniform();
}

double midi_hz(double note) {
    // Twelve notes double the frequency: 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::size_t seconds_to_frames(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * k_rate));
}

// The early returns also guard the divisions: with a zero `attack` or `release` the matching
// cosine is never reached.
double smooth_envelope(double t, double attack, double hold, double release) {
    if (t <= 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return 0.5 - 0.5 * std::cos(t / attack * (k_two_pi / 2.0));
    }
    double after = t - attack - hold;
    if (after <= 0.0) {
        return 1.0;
    }
    if (after >= release) {
        return 0.0;
    }
    return 0.5 + 0.5 * std::cos(after / release * (k_two_pi / 2.0));
}

LowPass::LowPass(double cutoff_hz)
    : m_a(static_cast<float>(1.0 - std::exp(-k_two_pi * cutoff_hz / k_rate))) {}

float LowPass::process(float x) {
    m_state += m_a * (x - m_state);
    return m_state;
}

float BandPass::process(float x, double centre_hz) {
    // Chamberlin form; stable while the centre stays well below a sixth of the rate.
    double f = 2.0 * std::sin(k_two_pi / 2.0 * centre_hz / k_rate);
    double high = x - m_low - m_damping * m_band;
    // The order matters: `high` uses last sample's state, and `m_low` takes the band value just
    // updated.
    m_band += f * high;
    m_low += f * m_band;
    return static_cast<float>(m_band);
}

WaveTable::WaveTable(const std::vector<double>& harmonics) {
    double peak = 0.0;
    std::array<double, k_size> wave{};
    for (int i = 0; i < k_size; ++i) {
        double phase = k_two_pi * i / k_size;
        double v = 0.0;
        for (std::size_t h = 0; h < harmonics.size(); ++h) {
            v += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        }
        wave[static_cast<std::size_t>(i)] = v;
        peak = std::max(peak, std::fabs(v));
    }
    for (int i = 0; i < k_size; ++i) {
        // Scaled in a second loop because the peak is known only after the whole cycle. A silent
        // wave divides by 1 instead of 0.
        m_table[static_cast<std::size_t>(i)] =
            static_cast<float>(wave[static_cast<std::size_t>(i)] / (peak > 0.0 ? peak : 1.0));
    }
    // The extra entry repeats the first, so interpolation at the last index needs no wrap.
    m_table[k_size] = m_table[0];
}

float WaveTable::at(double cycles) const {
    double frac = cycles - std::floor(cycles);
    double pos = frac * k_size;
    auto i = static_cast<std::size_t>(pos);
    // A tiny negative phase can round `frac` up to exactly 1. Index 4095 with `t` at 1 then yields
    // the repeated first sample.
    if (i >= static_cast<std::size_t>(k_size)) {
        i = k_size - 1;
    }
    auto t = static_cast<float>(pos - static_cast<double>(i));
    return m_table[i] + (m_table[i + 1] - m_table[i]) * t;
}

} // namespace sounds
