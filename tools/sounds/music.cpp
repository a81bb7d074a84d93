/*
 * Renders the score into one stereo buffer, group by group, and adds the reverb once over the
 * finished mix. Notes are summed into the buffer, so their order in time does not matter.
 */
#include "music.h"

#include "music_score.h"
#include "reverb.h"
#include "voices.h"

#include <cmath>

namespace sounds {
namespace {

// Adds a mono note at `beat` into the loop, wrapping around its end, panned with equal power.
void place(Channels& loop, double beat, const std::vector<float>& note, double pan, double level) {
    const auto frames = static_cast<long long>(loop[0].size());
    long long start = std::llround(beat * k_frames_per_beat) % frames;
    // The remainder keeps the sign of a negative beat. The score's timing jitter can put the first
    // note slightly before zero, and it then starts near the loop's end.
    if (start < 0) {
        start += frames;
    }
    // Pan -1 to 1 becomes 0 to 90 degrees. At the centre both gains equal the level, thanks to the
    // factor of root two.
    double angle = (pan + 1.0) * k_two_pi / 8.0;
    auto gain_l = static_cast<float>(std::cos(angle) * level * std::sqrt(2.0));
    auto gain_r = static_cast<float>(std::sin(angle) * level * std::sqrt(2.0));
    for (std::size_t i = 0; i < note.size(); ++i) {
        auto at = static_cast<std::size_t>((start + static_cast<long long>(i)) % frames);
        loop[0][at] += gain_l * note[i];
        loop[1][at] += gain_r * note[i];
    }
}

} // namespace

std::size_t music_loop_frames() {
    return static_cast<std::size_t>(k_loop_beats) * k_frames_per_beat;
}

Channels background_music() {
    const Score score = make_score();
    Channels loop(2, std::vector<float>(music_loop_frames()));
    Rng rng(0x9ad5);
    for (const auto& n : score.pads) {
        place(loop, n.beat, render_pad(n, rng), n.pan, 0.08);
    }
    for (const auto& n : score.bass) {
        place(loop, n.beat, render_bass(n), n.pan, 0.11);
    }
    for (const auto& n : score.arpeggio) {
        place(loop, n.beat, render_keys(n), n.pan, 0.11);
    }
    for (const auto& n : score.melody) {
        place(loop, n.beat, render_flute(n, rng), n.pan, 0.11);
    }
    add_loop_reverb(loop, 0.7f);
    return loop;
}

} // namespace sounds
