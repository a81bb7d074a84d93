#pragma once

// The short interface sounds, mono. Each starts and ends in silence and is shaped to stay
// pleasant when heard many times in a row: rounded attacks, no hiss, little above 5 kHz.

#include "synth.h"

namespace sounds {

// Sound 0: a soft wooden click for buttons.
[[nodiscard]] Channels click_sound();
// Sound 1: a round bubble "pop" when a region is filled.
[[nodiscard]] Channels fill_pop_sound();
// Sound 4: a bright, gentle rising chime with a soft breath of air when a picture opens.
[[nodiscard]] Channels open_picture_sound();
// Sound 5: a light marimba tap when a pen is picked.
[[nodiscard]] Channels pen_pick_sound();

} // namespace sounds
