#include "host/resources.h"
#include "host/sdl/mixer_audio.h"

#include <SDL_mixer.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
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

// The music (Ogg Vorbis) plays on SDL_mixer's music stream, decoded while it plays, and
// leaves the channels to the effects.
TEST(MixerAudio, MusicPlaysOnTheStreamBesideTheEffects) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    host::Resources res(VINTARO_RESOURCES);
    host::MixerAudio audio(res);
    ASSERT_TRUE(audio.has_device());
    auto music = audio.make_player("Sounds/2");
    auto effect = audio.make_player("Sounds/0");
    music->set_loop(true);
    effect->set_loop(true);
    music->play();
    EXPECT_TRUE(music->is_playing());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    effect->play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(music->is_playing());

    music->pause();
    EXPECT_FALSE(music->is_playing());
    music->play(); // from the start, unpaused
    EXPECT_TRUE(music->is_playing());

    // A second streamed player takes the one stream over; stopping the first then leaves the
    // second alone.
    auto other = audio.make_player("Sounds/2");
    other->set_loop(true);
    other->play();
    EXPECT_FALSE(music->is_playing());
    EXPECT_TRUE(other->is_playing());
    music->stop();
    music->pause();
    EXPECT_TRUE(other->is_playing());
    other->stop();
    EXPECT_FALSE(other->is_playing());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_TRUE(effect->is_playing());
}

// With no audio device every player keeps its state: a looping clip plays until stopped or
// paused, a clip that plays once is over at once. Music and effects alike.
TEST(MixerAudio, WithoutADevicePlayersKeepTheirState) {
    setenv("SDL_AUDIODRIVER", "vintaro-no-such-driver", 1);
    host::Resources res(VINTARO_RESOURCES);
    host::MixerAudio audio(res);
    ASSERT_FALSE(audio.has_device());
    struct Case {
        const char* clip;
        bool loop;
    };
    const Case cases[] = {
        {"Sounds/2", true}, {"Sounds/2", false}, {"Sounds/1", true}, {"Sounds/1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + (c.loop ? " looping" : " once"));
        auto player = audio.make_player(c.clip);
        player->set_loop(c.loop);
        EXPECT_FALSE(player->is_playing());
        player->play();
        EXPECT_EQ(player->is_playing(), c.loop);
        player->pause();
        EXPECT_FALSE(player->is_playing());
        player->play();
        player->stop();
        EXPECT_FALSE(player->is_playing());
    }
}
