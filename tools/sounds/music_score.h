#pragma once

// The background music's score: a 32-bar loop in D major at 72 beats a minute, four beats a
// bar. Chords change every bar or two; soft pads hold them, a bass marks each bar, a broken
// chord runs in eighth notes, and a pentatonic melody sings in two long phrases with rests
// between them. The last bar leads back into the first, so the loop has no end.

#include <vector>

namespace sounds {

inline constexpr int k_beats_per_bar = 4;
inline constexpr int k_bars = 32;
inline constexpr int k_frames_per_beat = 36750; // 72 beats a minute at 44100 frames a second
inline constexpr int k_loop_beats = k_beats_per_bar * k_bars;

struct Note {
    double beat = 0;   // start, in beats from the top of the loop
    double length = 0; // in beats
    double pitch = 0;  // MIDI note number
    double velocity = 1;
    double pan = 0; // -1 left .. 1 right
};

struct Score {
    std::vector<Note> pads;
    std::vector<Note> bass;
    std::vector<Note> arpeggio;
    std::vector<Note> melody;
};

// The same score every time: the small timing and loudness variations come from a fixed seed.
[[nodiscard]] Score make_score();

} // namespace sounds
