#pragma once

// Sound 2: the background music, a calm stereo loop of the score in music_score.h. Every note
// is laid into the loop modulo its length, so notes that ring past the end sound again at the
// start; with the reverb run around the loop too, the last sample flows into the first.

#include "synth.h"

namespace sounds {

// Frames in one pass of the loop.
[[nodiscard]] std::size_t music_loop_frames();

[[nodiscard]] Channels background_music();

} // namespace sounds
