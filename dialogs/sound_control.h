#pragma once

// The sound player: one audio player per sound index, all switched on and off together by
// the settings key "MusicON". It lives on the node "Sounds", which is kept across scene
// loads, and the components that play sounds find it by that name.
//
// Sound indexes: 0 click, 1 a region filled, 2 the background music (looping), 3 unused,
// 4 a picture opens from the library, 5 a pen is picked.

#include "engine/engine_links.h"
#include "host/audio.h"
#include "host/node.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

// The clip of one sound index, as the scene gives it.
struct SoundClip {
    std::string resource; // a built-in sound ("Sounds/2"); empty for an unused index
    float volume = 1;
    bool loop = false;
};

class SoundControl : public host::Component, public SoundLink {
public:
    // Scene data: the clip of each sound index. The players are made from it when the
    // component is created.
    std::vector<SoundClip> clips;
    // One player per sound index; null where the index has no clip or the host has no audio
    // service, and such a sound stays silent.
    std::vector<std::unique_ptr<host::AudioPlayer>> Sounds;

    // Plays sound `zvuk` from the start when sounds are on and it is not already playing.
    void PustiZvuk(int zvuk) override;
    // The same rule, for the music.
    void PustiLoop(int zvuk) override;
    void ZaustaviLoop(int zvuk) override;
    void ZaustaviZvuk(int zvuk);
    void PuzirajLoop(int zvuk);

    void on_created() override;

private:
    // The player of a sound index: null, with a log line, for an index out of range; null
    // without one for a silent sound.
    [[nodiscard]] host::AudioPlayer* player(int zvuk) const;
    [[nodiscard]] bool sounds_on() const;
    void play_if_stopped(int zvuk);
};

} // namespace app
