/*
 * Builds one player per clip when the component is created and then starts, stops or pauses them
 * by index. Starting depends on the stored music marker, read afresh at each request, while
 * stopping and pausing work regardless of it.
 */
#include "dialogs/sound_control.h"

#include "engine/work_storage.h"
#include "host/log.h"
#include "host/settings_store.h"
#include "host/world.h"

namespace app {

void SoundControl::on_created() {
    host::AudioService* audio = world().services().audio;
    if (!audio) {
        host::log_line("sounds: no audio service, every sound is silent");
    }
    Sounds.clear();
    Sounds.reserve(clips.size());
    for (const SoundClip& clip : clips) {
        std::unique_ptr<host::AudioPlayer> made;
        if (audio && !clip.resource.empty()) {
            made = audio->make_player(clip.resource);
        }
        if (made) {
            made->set_loop(clip.loop);
            made->set_volume(clip.volume);
        }
        // A null is stored too, so that a player's index stays equal to its clip's: an empty clip
        // 3 leaves Sounds[3] null and clip 4 still lands at 4.
        Sounds.push_back(std::move(made));
    }
}

host::AudioPlayer* SoundControl::player(int zvuk) const {
    if (zvuk < 0 || zvuk >= static_cast<int>(Sounds.size())) {
        host::log_line("sounds: no sound " + std::to_string(zvuk));
        return nullptr;
    }
    return Sounds[static_cast<std::size_t>(zvuk)].get();
}

// Without a settings store sounds count as off.
bool SoundControl::sounds_on() const {
    const host::SettingsStore* settings = world().services().settings;
    return settings && settings->has(work_storage::k_music_on);
}

void SoundControl::play_if_stopped(int zvuk) {
    host::AudioPlayer* p = player(zvuk);
    if (p && sounds_on() && !p->is_playing()) {
        p->play();
    }
}

void SoundControl::PustiZvuk(int zvuk) {
    play_if_stopped(zvuk);
}

// Looping comes from the clip's flag set at creation, not from this call.
void SoundControl::PustiLoop(int zvuk) {
    play_if_stopped(zvuk);
}

void SoundControl::ZaustaviLoop(int zvuk) {
    if (host::AudioPlayer* p = player(zvuk)) {
        p->stop();
    }
}

void SoundControl::ZaustaviZvuk(int zvuk) {
    ZaustaviLoop(zvuk);
}

void SoundControl::PuzirajLoop(int zvuk) {
    if (host::AudioPlayer* p = player(zvuk)) {
        p->pause();
    }
}

} // namespace app
