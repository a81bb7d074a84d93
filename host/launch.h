#pragma once

// One launch of the app: its stores, its built-in resources, its world and its input. The
// window host and the headless host each make one per run (the runner's `restart` makes a
// new one over the same data), giving it their renderer, audio and platform services.

#include "host/app_definition.h"
#include "host/input.h"
#include "host/resources.h"
#include "host/world.h"

#include <memory>

namespace host {

// What a second launch over a data directory in use tells the user.
[[nodiscard]] std::string already_running_message(const std::filesystem::path& data_dir);

class Launch {
public:
    [[nodiscard]] static Result<std::unique_ptr<Launch>>
    create(const AppDefinition& app, const LaunchOptions& options, Renderer* renderer,
           AudioService* audio, const PlatformServices& platform);
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;
    ~Launch();

    [[nodiscard]] World& world() { return *m_world; }
    [[nodiscard]] InputCollector& input() { return m_input; }
    [[nodiscard]] Storage& storage() { return m_storage; }
    // Why this launch cannot save anything; empty when it saves as usual.
    [[nodiscard]] const std::string& read_only_reason() const { return m_storage.read_only_reason; }

    void frame(float frame_time) { m_world->frame(frame_time); }
    // Ends the launch as closing the app does: a pause notice (so work is saved) unless the
    // app is already paused, then every component hears "destroyed". Safe to call twice.
    void quit();
    // The host's pause notices; repeated notices of the same state are not passed on.
    void pause_notice(bool paused);
    [[nodiscard]] bool paused() const { return m_paused; }

private:
    Launch(Storage storage, const LaunchOptions& options);

    Storage m_storage;
    Resources m_resources;
    std::unique_ptr<DataFolder> m_cache;
    InputCollector m_input;
    std::unique_ptr<World> m_world;
    bool m_quit = false;
    bool m_paused = false;
};

} // namespace host
