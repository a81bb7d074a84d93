#pragma once

// Sound through SDL2_mixer. Short clips (WAV) are decoded whole and play on a channel each;
// long clips (Ogg Vorbis, the music) are decoded from their file while they play, on SDL_mixer's
// one music stream, so a minutes-long loop does not sit in memory as samples. Starting one
// streamed clip stops another. When no audio device can be opened, players are silent but
// keep their state, so the app behaves the same.

#include "host/audio.h"

#include <filesystem>
#include <memory>

namespace host {

class Resources;

class MixerAudio : public AudioService {
public:
    // Opens the audio device; `resources` resolves clip paths.
    explicit MixerAudio(const Resources& resources);
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio() override;

    [[nodiscard]] bool has_device() const { return m_open; }
    std::unique_ptr<AudioPlayer> make_player(const std::string& resource_path) override;

    // Who holds the one music stream (defined with the players).
    struct MusicStream;

private:
    const Resources& m_resources;
    std::shared_ptr<MusicStream> m_music;
    bool m_open = false;
    int m_next_channel = 0;
};

} // namespace host
