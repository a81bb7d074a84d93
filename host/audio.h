#pragma once

// Sound: one player per clip, made by the platform's audio service and driven by index from
// the app's sound player.

#include <memory>
#include <string>

namespace host {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    [[nodiscard]] virtual bool is_playing() const = 0;
    virtual void set_loop(bool loop) = 0;
    virtual void set_volume(float volume) = 0; // 0..1
};

class AudioService {
public:
    virtual ~AudioService() = default;
    // A player for the built-in sound at a resource path ("Sounds/1"); a clip that cannot be
    // loaded gives a silent player and a log line.
    virtual std::unique_ptr<AudioPlayer> make_player(const std::string& resource_path) = 0;
};

} // namespace host
