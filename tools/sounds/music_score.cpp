#include "music_score.h"

#include "synth.h"

#include <array>

namespace sounds {
namespace {

struct Chord {
    int bass;
    std::array<int, 4> pad;
    std::array<int, 4> arpeggio; // rising chord tones for the broken chord
};

// D major and its neighbours, voiced close together in the middle register.
constexpr Chord k_d{38, {50, 57, 64, 66}, {62, 66, 69, 76}};     // D add9
constexpr Chord k_bm7{47, {54, 57, 59, 62}, {62, 66, 69, 71}};   // B minor 7
constexpr Chord k_gmaj7{43, {55, 59, 62, 66}, {62, 66, 67, 71}}; // G major 7
constexpr Chord k_asus{45, {57, 62, 64, 69}, {62, 64, 69, 74}};  // A sus4
constexpr Chord k_a{45, {57, 61, 64, 69}, {61, 64, 69, 73}};     // A major
constexpr Chord k_fsm7{42, {54, 57, 61, 64}, {61, 64, 66, 69}};  // F# minor 7
constexpr Chord k_em7{40, {55, 59, 62, 64}, {59, 62, 64, 67}};   // E minor 7

// One chord per bar.
constexpr std::array<const Chord*, k_bars> k_bars_chords{
    &k_d,   &k_d,   &k_bm7,   &k_bm7,   &k_gmaj7, &k_gmaj7, &k_asus, &k_a,
    &k_d,   &k_d,   &k_fsm7,  &k_fsm7,  &k_gmaj7, &k_gmaj7, &k_asus, &k_a,
    &k_bm7, &k_bm7, &k_gmaj7, &k_gmaj7, &k_d,     &k_d,     &k_em7,  &k_em7,
    &k_bm7, &k_bm7, &k_gmaj7, &k_gmaj7, &k_em7,   &k_em7,   &k_asus, &k_a,
};

// The order in which the broken chord visits its four tones, eight eighth notes a bar; the
// second half of the loop turns the figure around.
constexpr std::array<int, 8> k_figure_a{0, 1, 2, 3, 2, 1, 2, 1};
constexpr std::array<int, 8> k_figure_b{0, 2, 1, 3, 1, 2, 3, 2};

// Melody in D major pentatonic (D E F# A B): bar, beat in bar, length in beats, pitch.
struct MelodyNote {
    int bar;
    double beat;
    double length;
    int pitch;
};
// One line per bar or two, as the phrases are sung.
// clang-format off
constexpr MelodyNote k_melody[] = {
    // First phrase.
    {4, 0, 2, 78}, {4, 2, 1, 76}, {4, 3, 1, 74}, {5, 0, 3, 71}, {5, 3, 1, 69},
    {6, 0, 2, 69}, {6, 2, 1, 71}, {6, 3, 1, 74}, {7, 0, 4, 76},
    {8, 0, 1.5, 78}, {8, 1.5, 0.5, 76}, {8, 2, 2, 74}, {9, 0, 4, 69},
    {10, 0, 1, 69}, {10, 1, 1, 71}, {10, 2, 1, 69}, {10, 3, 1, 66}, {11, 0, 4, 64},
    {12, 0, 2, 74}, {12, 2, 2, 71}, {13, 0, 1, 74}, {13, 1, 1, 76}, {13, 2, 2, 78},
    {14, 0, 3, 76}, {14, 3, 1, 74}, {15, 0, 4, 76},
    // Second phrase, answering the first from lower down and settling on B.
    {18, 0, 2, 71}, {18, 2, 2, 74}, {19, 0, 3, 78}, {19, 3, 1, 76},
    {20, 0, 4, 74}, {21, 0, 2, 69}, {21, 2, 2, 66},
    {22, 0, 1, 64}, {22, 1, 1, 66}, {22, 2, 2, 69}, {23, 0, 4, 71},
    {24, 0, 2, 74}, {24, 2, 1, 71}, {24, 3, 1, 69}, {25, 0, 4, 66},
    {26, 0, 1, 69}, {26, 1, 1, 71}, {26, 2, 2, 74}, {27, 0, 2, 76}, {27, 2, 2, 74},
    {28, 0, 4, 71},
};
// clang-format on

} // namespace

Score make_score() {
    Score score;
    Rng rng(0x3e10d1);
    // Pads and bass hold each run of bars with the same chord.
    for (int bar = 0; bar < k_bars;) {
        const Chord* chord = k_bars_chords[static_cast<std::size_t>(bar)];
        int run = 1;
        while (bar + run < k_bars && k_bars_chords[static_cast<std::size_t>(bar + run)] == chord) {
            ++run;
        }
        double start = bar * k_beats_per_bar;
        double length = run * k_beats_per_bar;
        for (std::size_t i = 0; i < chord->pad.size(); ++i) {
            double pan = -0.45 + 0.3 * static_cast<double>(i);
            score.pads.push_back({start, length, static_cast<double>(chord->pad[i]), 1.0, pan});
        }
        for (int b = 0; b < run; ++b) {
            double at = start + b * k_beats_per_bar;
            score.bass.push_back({at, 2.5, static_cast<double>(chord->bass), 1.0, 0.0});
            score.bass.push_back({at + 2.5, 1.5, static_cast<double>(chord->bass), 0.55, 0.0});
        }
        bar += run;
    }
    for (int bar = 0; bar < k_bars; ++bar) {
        const Chord& chord = *k_bars_chords[static_cast<std::size_t>(bar)];
        const auto& figure = bar < k_bars / 2 ? k_figure_a : k_figure_b;
        for (int step = 0; step < 8; ++step) {
            double beat = bar * k_beats_per_bar + step * 0.5 + rng.range(-0.008, 0.008);
            double accent = step % 2 == 0 ? 1.0 : 0.78;
            double velocity = accent * rng.range(0.85, 1.0);
            double pan = step % 2 == 0 ? -0.3 : 0.3;
            int pitch =
                chord.arpeggio[static_cast<std::size_t>(figure[static_cast<std::size_t>(step)])];
            score.arpeggio.push_back({beat, 0.5, static_cast<double>(pitch), velocity, pan});
        }
    }
    for (const auto& m : k_melody) {
        double beat = m.bar * k_beats_per_bar + m.beat;
        score.melody.push_back(
            {beat, m.length, static_cast<double>(m.pitch), rng.range(0.88, 1.0), 0.12});
    }
    return score;
}

} // namespace sounds
