#include "host/sdl/mixer_audio.h"

#include "host/log.h"
#include "host/resources.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cctype>

namespace host {

// SDL_mixer has one music stream; the player that started it last owns it, and the others
// report that they are not playing.
struct MixerAudio::MusicStream {
    const AudioPlayer* owner = nullptr;
};

namespace {

int mixer_volume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME);
}

// A player that only keeps its state: the player of every clip while no audio device is open,
// and of a clip that did not load. A looping clip plays until it is stopped; a clip that
// plays once is over by the time anyone asks.
class SilentPlayer : public AudioPlayer {
public:
    void play() override { m_playing = true; }
    void stop() override { m_playing = false; }
    void pause() override { m_playing = false; }
    bool is_playing() const override { return m_playing && m_loop; }
    void set_loop(bool loop) override { m_loop = loop; }
    void set_volume(float volume) override { m_volume = std::clamp(volume, 0.0f, 1.0f); }

protected:
    bool m_playing = false;
    bool m_loop = false;
    float m_volume = 1;
};

// A short clip decoded whole into memory, on a channel of its own.
class ChunkPlayer : public SilentPlayer {
public:
    ChunkPlayer(Mix_Chunk* chunk, int channel) : m_chunk(chunk), m_channel(channel) {}
    ChunkPlayer(const ChunkPlayer&) = delete;
    ChunkPlayer& operator=(const ChunkPlayer&) = delete;
    ~ChunkPlayer() override {
        Mix_HaltChannel(m_channel);
        Mix_FreeChunk(m_chunk);
    }
    void play() override {
        Mix_Volume(m_channel, mixer_volume(m_volume));
        Mix_PlayChannel(m_channel, m_chunk, m_loop ? -1 : 0);
    }
    void stop() override { Mix_HaltChannel(m_channel); }
    void pause() override { Mix_Pause(m_channel); }
    bool is_playing() const override {
        return Mix_Playing(m_channel) != 0 && Mix_Paused(m_channel) == 0;
    }
    void set_volume(float volume) override {
        SilentPlayer::set_volume(volume);
        Mix_Volume(m_channel, mixer_volume(m_volume));
    }

private:
    Mix_Chunk* m_chunk;
    int m_channel;
};

// A long clip decoded from its file while it plays, on the music stream.
class MusicPlayer : public SilentPlayer {
public:
    MusicPlayer(Mix_Music* music, std::shared_ptr<MixerAudio::MusicStream> stream)
        : m_music(music), m_stream(std::move(stream)) {}
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;
    ~MusicPlayer() override {
        stop();
        Mix_FreeMusic(m_music);
    }
    void play() override {
        // Halting first starts the clip from the beginning even when it is paused, and never
        // waits for a fade-out of whatever held the stream.
        Mix_HaltMusic();
        Mix_VolumeMusic(mixer_volume(m_volume));
        if (Mix_PlayMusic(m_music, m_loop ? -1 : 0) != 0) {
            log_warning(std::string("audio: cannot play music: ") + Mix_GetError());
            m_stream->owner = nullptr;
            return;
        }
        m_stream->owner = this;
    }
    void stop() override {
        if (owns_stream()) {
            Mix_HaltMusic();
            m_stream->owner = nullptr;
        }
    }
    void pause() override {
        if (owns_stream()) {
            Mix_PauseMusic();
        }
    }
    bool is_playing() const override {
        return owns_stream() && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    }
    void set_volume(float volume) override {
        SilentPlayer::set_volume(volume);
        if (owns_stream()) {
            Mix_VolumeMusic(mixer_volume(m_volume));
        }
    }

private:
    [[nodiscard]] bool owns_stream() const { return m_stream->owner == this; }

    Mix_Music* m_music;
    std::shared_ptr<MixerAudio::MusicStream> m_stream;
};

// Ogg Vorbis clips are the long music; WAV clips are the short effects.
bool is_streamed(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ogg";
}

} // namespace

MixerAudio::MixerAudio(const Resources& resources)
    : m_resources(resources), m_music(std::make_shared<MusicStream>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_warning(std::string("audio: no audio device, sounds are silent: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_warning(std::string("audio: cannot open the device, sounds are silent: ") +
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
        Mix_HaltMusic();
        m_music->owner = nullptr;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::unique_ptr<AudioPlayer> MixerAudio::make_player(const std::string& resource_path) {
    if (!m_open) {
        return std::make_unique<SilentPlayer>();
    }
    auto file = m_resources.file_for(resource_path);
    if (file.empty()) {
        log_warning("audio: no sound " + resource_path);
        return std::make_unique<SilentPlayer>();
    }
    if (is_streamed(file)) {
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        if (!music) {
            log_warning("audio: cannot load " + resource_path + ": " + Mix_GetError());
            return std::make_unique<SilentPlayer>();
        }
        return std::make_unique<MusicPlayer>(music, m_music);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        log_warning("audio: cannot load " + resource_path + ": " + Mix_GetError());
        return std::make_unique<SilentPlayer>();
    }
    if (m_next_channel >= Mix_AllocateChannels(-1)) {
        Mix_AllocateChannels(m_next_channel + 8);
    }
    return std::make_unique<ChunkPlayer>(chunk, m_next_channel++);
}

} // namespace host
