#include "host/sdl/mixer_audio.h"

#include "host/log.h"
#include "host/resources.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>

namespace host {
namespace {

class MixerPlayer : public AudioPlayer {
public:
    MixerPlayer(Mix_Chunk* chunk, int channel) : m_chunk(chunk), m_channel(channel) {}
    ~MixerPlayer() override {
        if (m_chunk) {
            Mix_HaltChannel(m_channel);
            Mix_FreeChunk(m_chunk);
        }
    }
    void play() override {
        m_playing = true;
        m_paused = false;
        if (m_chunk) {
            Mix_Volume(m_channel, static_cast<int>(m_volume * MIX_MAX_VOLUME));
            Mix_PlayChannel(m_channel, m_chunk, m_loop ? -1 : 0);
        }
    }
    void stop() override {
        m_playing = false;
        m_paused = false;
        if (m_chunk) {
            Mix_HaltChannel(m_channel);
        }
    }
    void pause() override {
        m_paused = m_playing || m_paused;
        m_playing = false;
        if (m_chunk) {
            Mix_Pause(m_channel);
        }
    }
    bool is_playing() const override {
        if (!m_chunk) {
            return m_playing && m_loop;
        }
        return Mix_Playing(m_channel) != 0 && Mix_Paused(m_channel) == 0;
    }
    void set_loop(bool loop) override { m_loop = loop; }
    void set_volume(float volume) override {
        m_volume = std::clamp(volume, 0.0f, 1.0f);
        if (m_chunk) {
            Mix_Volume(m_channel, static_cast<int>(m_volume * MIX_MAX_VOLUME));
        }
    }

private:
    Mix_Chunk* m_chunk;
    int m_channel;
    bool m_playing = false;
    bool m_paused = false;
    bool m_loop = false;
    float m_volume = 1;
};

} // namespace

MixerAudio::MixerAudio(const Resources& resources) : m_resources(resources) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_line(std::string("audio: no audio device, sounds are silent: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_line(std::string("audio: cannot open the device, sounds are silent: ") +
                 Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(16);
    m_open = true;
}

MixerAudio::~MixerAudio() {
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::unique_ptr<AudioPlayer> MixerAudio::make_player(const std::string& resource_path) {
    Mix_Chunk* chunk = nullptr;
    int channel = 0;
    if (m_open) {
        auto file = m_resources.file_for(resource_path);
        if (file.empty()) {
            log_line("audio: no sound " + resource_path);
        } else {
            chunk = Mix_LoadWAV(file.c_str());
            if (!chunk) {
                log_line("audio: cannot load " + resource_path + ": " + Mix_GetError());
            }
        }
        if (chunk) {
            if (m_next_channel >= Mix_AllocateChannels(-1)) {
                Mix_AllocateChannels(m_next_channel + 8);
            }
            channel = m_next_channel++;
        }
    }
    return std::make_unique<MixerPlayer>(chunk, channel);
}

} // namespace host
