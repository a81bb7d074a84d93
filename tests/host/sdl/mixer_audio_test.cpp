#include "host/resources.h"
#include "host/sdl/mixer_audio.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A mono 16-bit WAV of `samples` samples of a quiet square wave.
void write_wav(const std::filesystem::path& file, std::uint32_t samples) {
    std::ofstream f(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    u32(36 + samples * 2);
    f << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    f << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        u16(static_cast<std::uint16_t>((i / 50) % 2 ? 3000 : -3000));
    }
}

} // namespace

TEST(MixerAudio, PlayersPlayStopAndMissingClipsAreSilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto root =
        std::filesystem::temp_directory_path() / ("vintaro-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Sounds");
    write_wav(root / "Sounds" / "1.wav", 22050 * 2);
    host::Resources res(root);
    {
        host::MixerAudio audio(res);
        ASSERT_TRUE(audio.has_device());
        auto player = audio.make_player("Sounds/1");
        EXPECT_FALSE(player->is_playing());
        player->set_loop(true);
        player->play();
        EXPECT_TRUE(player->is_playing());
        player->pause();
        EXPECT_FALSE(player->is_playing());
        player->play();
        player->stop();
        EXPECT_FALSE(player->is_playing());

        auto missing = audio.make_player("Sounds/9");
        missing->play(); // logged, silent, no crash
        EXPECT_FALSE(missing->is_playing());
        // Two players of one clip play on channels of their own.
        auto a = audio.make_player("Sounds/1");
        auto b = audio.make_player("Sounds/1");
        a->set_loop(true);
        b->set_loop(true);
        a->play();
        b->play();
        a->stop();
        EXPECT_TRUE(b->is_playing());
    }
    std::filesystem::remove_all(root);
}
