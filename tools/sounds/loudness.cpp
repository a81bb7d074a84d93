/*
 * Measures a sound block by block and scales it to a target. Measuring gathers the mean power of
 * each block across all channels along with the overall peak, then averages the blocks through two
 * gates. Normalising measures, applies one gain to every channel and measures again.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

constexpr std::size_t k_block = k_rate / 50;

double to_db(double power) {
    // The floor stands in for the logarithm of zero, so silence gets a finite level.
    return power > 0.0 ? 10.0 * std::log10(power) : -200.0;
}

} // namespace

Level measure(const Channels& sound) {
    Level level;
    if (sound.empty() || sound[0].empty()) {
        return level;
    }
    const std::size_t frames = sound[0].size();
    double peak = 0.0;
    std::vector<double> blocks;
    for (std::size_t start = 0; start < frames; start += k_block) {
        std::size_t end = std::min(frames, start + k_block);
        double sum = 0.0;
        for (const auto& channel : sound) {
            for (std::size_t i = start; i < end; ++i) {
                double v = channel[i];
                sum += v * v;
                peak = std::max(peak, std::fabs(v));
            }
        }
        // A short last block is divided by its own length.
        blocks.push_back(sum / static_cast<double>((end - start) * sound.size()));
    }
    auto gated_mean = [&](double threshold_db) {
        double sum = 0.0;
        std::size_t count = 0;
        for (double b : blocks) {
            if (to_db(b) > threshold_db) {
                sum += b;
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<double>(count) : 0.0;
    };
    double absolute = gated_mean(-60.0);
    // With blocks at -20, -20 and -40 dB, the first mean is about -21.7, so the gate at -31.7
    // drops the last and the result is -20.
    level.loudness_db = to_db(gated_mean(to_db(absolute) - 10.0));
    level.peak_db = peak > 0.0 ? 20.0 * std::log10(peak) : -200.0;
    return level;
}

Level normalise(Channels& sound, double target_db, double peak_limit_db) {
    Level before = measure(sound);
    double gain_db = target_db - before.loudness_db;
    // A sound at -30 dB with a peak of -8, a target of -23 and a limit of -3 wants 7 dB but gets
    // 5.
    gain_db = std::min(gain_db, peak_limit_db - before.peak_db);
    auto gain = static_cast<float>(std::pow(10.0, gain_db / 20.0));
    for (auto& channel : sound) {
        for (float& v : channel) {
            v *= gain;
        }
    }
    return measure(sound);
}

} // namespace sounds
