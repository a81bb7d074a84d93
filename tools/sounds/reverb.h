#pragma once

// A small stereo room reverb (parallel damped combs into series all-passes per channel) run
// around a loop: the loop is fed through twice and the second pass kept, so the tail of the
// last bars rings on into the first and the loop point has no seam.

#include "synth.h"

namespace sounds {

// Adds the reverb of `dry` to it in place; `wet` is the reverb's level.
void add_loop_reverb(Channels& dry, float wet);

} // namespace sounds
