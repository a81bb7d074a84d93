#pragma once

// The instruments of the background music. Each renders one note as mono samples, starting at
// the note's onset and running on through its release; the caller places it in the loop.

#include "music_score.h"
#include "synth.h"

#include <vector>

namespace sounds {

// Seconds of one beat.
inline constexpr double k_beat_seconds = static_cast<double>(k_frames_per_beat) / k_rate;

// A warm, slowly swelling pad: three slightly detuned voices of a soft harmonic wave.
[[nodiscard]] std::vector<float> render_pad(const Note& note, Rng& rng);
// A round bass note.
[[nodiscard]] std::vector<float> render_bass(const Note& note);
// A soft electric-piano tone for the broken chords.
[[nodiscard]] std::vector<float> render_keys(const Note& note);
// A breathy flute-like voice for the melody.
[[nodiscard]] std::vector<float> render_flute(const Note& note, Rng& rng);

} // namespace sounds
