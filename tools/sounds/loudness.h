#pragma once

// Loudness and peak of a sound, and normalising it to a loudness target.
//
// Loudness here is gated mean power: the sound is cut into 20 ms blocks, blocks below -60 dBFS
// are left out, then blocks more than 10 dB below the mean of the rest are left out too, and
// the mean power of what remains is given in dB relative to a full-scale square wave. A short
// sound is thus measured while it sounds, not over the silence after it.

#include "synth.h"

namespace sounds {

struct Level {
    double loudness_db = -200.0;
    double peak_db = -200.0;
};

[[nodiscard]] Level measure(const Channels& sound);

// Scales the sound to `target_db` loudness, or less when that would put a sample above
// `peak_limit_db`. Gives the level after scaling.
Level normalise(Channels& sound, double target_db, double peak_limit_db);

} // namespace sounds
