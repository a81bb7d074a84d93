// Synthesises the app's sounds into <resources>/Sounds/: the click (0), the fill pop (1) and
// the picture-opening (4) and pen (5) sounds as 16-bit WAV, and the looping background music
// (2) as Ogg Vorbis. Prints each sound's loudness and peak.
//
//   sounds <resources folder>

#include "audio_files.h"
#include "host/log.h"
#include "loudness.h"
#include "music.h"
#include "short_sounds.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Loudness targets (gated mean power, see loudness.h). Interface sounds sit a little below the
// music so a hundred taps stay in the background; every peak keeps 3 dB of headroom.
constexpr double k_music_loudness_db = -21.0;
constexpr double k_short_loudness_db = -23.0;
constexpr double k_peak_limit_db = -3.0;
constexpr float k_music_quality = 0.3f;

void report(const std::string& name, const sounds::Channels& sound, sounds::Level level) {
    double seconds = static_cast<double>(sound[0].size()) / sounds::k_rate;
    std::printf("%-12s %7.2f s  loudness %6.1f dB  peak %6.1f dBFS\n", name.c_str(), seconds,
                level.loudness_db, level.peak_db);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        host::log_line("usage: sounds <resources folder>");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Sounds";

    struct Short {
        int index;
        const char* name;
        sounds::Channels (*make)();
    };
    const Short shorts[] = {
        {0, "click", sounds::click_sound},
        {1, "fill pop", sounds::fill_pop_sound},
        {4, "open", sounds::open_picture_sound},
        {5, "pen", sounds::pen_pick_sound},
    };
    for (const auto& s : shorts) {
        auto sound = s.make();
        auto level = sounds::normalise(sound, k_short_loudness_db, k_peak_limit_db);
        auto file = folder / (std::to_string(s.index) + ".wav");
        if (auto written = sounds::write_wav(sound, file); !written.ok()) {
            host::log_line("sounds: " + written.error());
            return 1;
        }
        report(std::to_string(s.index) + " " + s.name, sound, level);
    }

    auto music = sounds::background_music();
    auto level = sounds::normalise(music, k_music_loudness_db, k_peak_limit_db);
    if (auto written = sounds::write_ogg_vorbis(music, k_music_quality, folder / "2.ogg");
        !written.ok()) {
        host::log_line("sounds: " + written.error());
        return 1;
    }
    report("2 music", music, level);
    return 0;
}
