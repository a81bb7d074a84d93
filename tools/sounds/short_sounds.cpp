#include "short_sounds.h"

#include <cmath>

namespace sounds {
namespace {

// Fills `seconds` of mono sound from f(t), lets it through a gentle low-pass and fades it out
// over the last `fade` seconds, so that what still rings dies away instead of being cut.
template <typename F> Channels render(double seconds, double lowpass_hz, double fade, F f) {
    const std::size_t frames = seconds_to_frames(seconds);
    std::vector<float> out(frames);
    LowPass lowpass(lowpass_hz);
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / k_rate;
        float v = lowpass.process(static_cast<float>(f(t)));
        double left = static_cast<double>(frames - 1 - i) / k_rate;
        if (left < fade) {
            v *= static_cast<float>(0.5 - 0.5 * std::cos(left / fade * k_two_pi / 2.0));
        }
        out[i] = v;
    }
    return {out};
}

// A decaying partial that starts with a short rounded rise instead of a step.
double partial(double t, double hz, double decay, double rise = 0.0015) {
    double onset = t < rise ? 0.5 - 0.5 * std::cos(t / rise * k_two_pi / 2.0) : 1.0;
    return onset * std::exp(-t / decay) * std::sin(k_two_pi * hz * t);
}

} // namespace

Channels click_sound() {
    Rng rng(0xc11c);
    LowPass noise_color(3000.0);
    return render(0.07, 6000.0, 0.01, [&](double t) {
        double body = partial(t, 1250.0, 0.007) + 0.35 * partial(t, 2480.0, 0.003) +
                      0.25 * partial(t, 620.0, 0.012);
        double noise = noise_color.process(static_cast<float>(rng.range(-1.0, 1.0)));
        double tap = noise * std::exp(-t / 0.0018) * (t < 0.0008 ? t / 0.0008 : 1.0);
        return body + 0.6 * tap;
    });
}

Channels fill_pop_sound() {
    double phase = 0.0;
    double phase_low = 0.0;
    return render(0.22, 5000.0, 0.04, [&](double t) {
        // The pitch springs up quickly, as a bubble's does when it breaks free.
        double hz = 380.0 + 400.0 * (1.0 - std::exp(-t / 0.016));
        phase += hz / k_rate;
        phase_low += 170.0 / k_rate;
        double rise = t < 0.003 ? 0.5 - 0.5 * std::cos(t / 0.003 * k_two_pi / 2.0) : 1.0;
        double env = rise * std::exp(-t / 0.042);
        double tone = std::sin(k_two_pi * phase) + 0.12 * std::sin(2.0 * k_two_pi * phase);
        double thump = 0.3 * std::exp(-t / 0.018) * std::sin(k_two_pi * phase_low);
        return env * tone + rise * thump;
    });
}

Channels open_picture_sound() {
    Rng rng(0x0be7);
    BandPass air(1.6);
    // D5, F#5, A5, D6: a rising major arpeggio.
    const double notes[] = {74.0, 78.0, 81.0, 86.0};
    return render(1.4, 7000.0, 0.45, [&](double t) {
        double bell = 0.0;
        for (int n = 0; n < 4; ++n) {
            double start = 0.075 * n;
            double local = t - start;
            if (local <= 0.0) {
                continue;
            }
            double hz = midi_hz(notes[n]);
            double level = 1.0 - 0.12 * n;
            bell += level * (partial(local, hz, 0.34, 0.004) +
                             0.18 * partial(local, hz * 2.01, 0.12, 0.004) +
                             0.05 * partial(local, hz * 3.0, 0.06, 0.004));
        }
        double swell = smooth_envelope(t, 0.22, 0.05, 0.45);
        double centre = 500.0 + 2200.0 * std::min(1.0, t / 0.5);
        double noise = air.process(static_cast<float>(rng.range(-1.0, 1.0)), centre);
        return 0.55 * bell + 0.35 * swell * noise;
    });
}

Channels pen_pick_sound() {
    const double hz = midi_hz(76.0); // E5
    return render(0.26, 6500.0, 0.08, [&](double t) {
        return partial(t, hz, 0.055, 0.001) + 0.22 * partial(t, hz * 3.93, 0.012, 0.001) +
               0.06 * partial(t, hz * 9.2, 0.004, 0.001);
    });
}

} // namespace sounds
