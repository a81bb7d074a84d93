#pragma once

// Sound through SDL2_mixer: each player holds one decoded clip (WAV or OGG) and plays it on
// a channel of its own. When no audio device can be opened, players are silent but keep
// their state, so the app behaves the same.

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

private:
    const Resources& m_resources;
    bool m_open = false;
    int m_next_channel = 0;
};

} // namespace host
