/*
 * Turns one note at a time into samples by stepping through frames, working out a phase, a
 * waveform and an envelope for each. A note's length in beats becomes the time it is held, and the
 * buffer is longer than that by the instrument's release or ring. The pad and the flute draw from
 * the caller's random source, so the order in which notes are rendered affects how they sound.
 */
#include "voices.h"

#include <cmath>

namespace sounds {
namespace {

// Half a cosine from 0 to 1, reaching 0.5 halfway, so a note starts without a click.
double rounded_rise(double t, double rise) {
    return t < rise ? 0.5 - 0.5 * std::cos(t / rise * k_two_pi / 2.0) : 1.0;
}

} // namespace

std::vector<float> render_pad(const Note& note, Rng& rng) {
    // Built on the first call and shared by later ones, as the table is costly to fill and is only
    // read.
    static const WaveTable wave({1.0, 0.42, 0.22, 0.12, 0.07, 0.035, 0.02});
    const double hold = note.length * k_beat_seconds;
    constexpr double k_attack = 1.8;
    constexpr double k_release = 2.4;
    const std::size_t frames = seconds_to_frames(hold + k_release);
    std::vector<float> out(frames);
    // Detuned voices drift against each other. At note 62, about 293.7 Hz, the outer two lie some
    // 2.2 Hz apart, which gives a slow beating.
    const double cents[] = {-7.0, 0.0, 6.0};
    double phases[3];
    // Random starting phases keep the three voices from lining up at each onset. Adding, dropping
    // or reordering draws here changes every later value taken from `rng`.
    for (double& p : phases) {
        p = rng.uniform();
    }
    const double base = midi_hz(note.pitch);
    const double swell_rate = rng.range(0.11, 0.17);
    const double swell_phase = rng.uniform();
    LowPass tone(1500.0);
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / k_rate;
        double v = 0.0;
        for (int k = 0; k < 3; ++k) {
            phases[k] += base * std::pow(2.0, cents[k] / 1200.0) / k_rate;
            v += wave.at(phases[k]);
        }
        // The attack is part of the held time, so the release starts at `hold`. A four-beat note
        // is held 3.33 s: 1.8 s rising, 1.53 s steady, then 2.4 s falling.
        double env = smooth_envelope(t, k_attack, hold - k_attack, k_release);
        // Moves between 0.76 and 1, one cycle taking roughly 6 to 9 seconds.
        double swell = 0.88 + 0.12 * std::sin(k_two_pi * (swell_rate * t + swell_phase));
        out[i] = tone.process(static_cast<float>(v / 3.0 * env * swell));
    }
    return out;
}

std::vector<float> render_bass(const Note& note) {
    const double hold = note.length * k_beat_seconds;
    constexpr double k_release = 0.6;
    const std::size_t frames = seconds_to_frames(hold + k_release);
    std::vector<float> out(frames);
    const double hz = midi_hz(note.pitch);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / k_rate;
        phase += hz / k_rate;
        double p = k_two_pi * phase;
        double v = std::sin(p) + 0.22 * std::sin(2.0 * p) + 0.05 * std::sin(3.0 * p);
        // Sinks from full level towards 0.55, so a long note settles but does not fade out by
        // itself.
        double decay = 0.55 + 0.45 * std::exp(-t / 0.9);
        double env = rounded_rise(t, 0.05) * decay;
        if (t > hold) {
            // Starts at 1 when `t` equals `hold`, so the release joins the decay without a step.
            // The clamp stops the cosine from rising again past the end.
            env *= 0.5 + 0.5 * std::cos(std::min(1.0, (t - hold) / k_release) * k_two_pi / 2.0);
        }
        out[i] = static_cast<float>(v * env * note.velocity);
    }
    return out;
}

std::vector<float> render_keys(const Note& note) {
    constexpr double k_ring = 1.6;
    const double hold = note.length * k_beat_seconds;
    const std::size_t frames = seconds_to_frames(hold + k_ring);
    std::vector<float> out(frames);
    const double hz = midi_hz(note.pitch);
    // Higher notes ring a little shorter, as on a real instrument.
    const double decay = 1.1 * std::pow(2.0, -(note.pitch - 62.0) / 24.0);
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / k_rate;
        // The sine bends its own phase, which adds overtones. The depth falls from 1.05 to 0.15,
        // so the strike is bright and the ring nearly pure.
        double index = 0.15 + 0.9 * std::exp(-t / 0.25);
        double p = k_two_pi * hz * t;
        double v = std::sin(p + index * std::sin(p)) + 0.08 * std::sin(2.0 * p);
        double env = rounded_rise(t, 0.006) * std::exp(-t / decay);
        // Dampers come down over the last part of the ring.
        double tail = t - hold;
        if (tail > 0.0) {
            env *= 0.5 + 0.5 * std::cos(std::min(1.0, tail / k_ring) * k_two_pi / 2.0);
        }
        out[i] = static_cast<float>(v * env * note.velocity);
    }
    return out;
}

std::vector<float> render_flute(const Note& note, Rng& rng) {
    static const WaveTable wave({1.0, 0.2, 0.07, 0.025});
    const double hold = note.length * k_beat_seconds;
    constexpr double k_attack = 0.09;
    constexpr double k_release = 0.35;
    const std::size_t frames = seconds_to_frames(hold + k_release);
    std::vector<float> out(frames);
    const double hz = midi_hz(note.pitch);
    double phase = 0.0;
    // Breath noise, filtered twice so it stays a soft air and never a hiss.
    LowPass breath(1400.0);
    LowPass breath_again(1400.0);
    const double vibrato_phase = rng.uniform();
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / k_rate;
        // Sets in after 0.3 s and is full at 0.7 s, so short notes stay straight. The depth of
        // 0.35 percent is about 6 cents.
        double vibrato = 0.0035 * std::min(1.0, std::max(0.0, (t - 0.3) / 0.4)) *
                         std::sin(k_two_pi * (4.8 * t + vibrato_phase));
        // Summed frame by frame because the frequency moves; multiplying it by `t` would make the
        // swing grow as the note goes on.
        phase += hz * (1.0 + vibrato) / k_rate;
        // The clamp keeps the release from starting before the rise is complete when a note is
        // shorter than the attack.
        double env = smooth_envelope(t, k_attack, std::max(0.0, hold - k_attack), k_release);
        double air = breath_again.process(breath.process(static_cast<float>(rng.range(-1.0, 1.0))));
        out[i] = static_cast<float>((wave.at(phase) + 0.3 * air) * env * note.velocity);
    }
    return out;
}

} // namespace sounds
