/*
 * Builds one run of the app and ends it. The stores are opened first, the app may then recover or
 * rebuild them, and only after that is a world made over plain pointers to them and a scene
 * started. A store that does not open or a scene name the world does not know makes creation fail
 * with an error. Ending goes through the same pause path the host uses, so both share one paused
 * flag.
 */
#include "host/launch.h"

#include "host/data_folder.h"
#include "host/log.h"
#include "host/settings_store.h"

namespace host {

std::string already_running_message(const std::filesystem::path& data_dir) {
    return "the app is already running with the data in " + data_dir.string() +
           "; switch to its window";
}

Launch::Launch(Storage storage, const LaunchOptions& options)
    : m_storage(std::move(storage)), m_resources(options.resources_dir) {}

Launch::~Launch() {
    quit();
}

Result<std::unique_ptr<Launch>> Launch::create(const AppDefinition& app,
                                               const LaunchOptions& options, Renderer* renderer,
                                               AudioService* audio,
                                               const PlatformServices& platform) {
    auto storage = open_storage(options.data_dir, options.lock_taken, options.storage_faults);
    if (!storage) {
        return fail(storage.error());
    }
    // From here an early return destroys the launch, and its destructor runs quit on whatever has
    // been built.
    std::unique_ptr<Launch> launch(new Launch(std::move(storage.value()), options));
    Storage& stores = launch->m_storage;
    if (app.recover_storage && stores.read_only_reason.empty()) {
        app.recover_storage(*stores.settings, *stores.data);
    }
    if (app.rebuild_settings && stores.read_only_reason.empty() &&
        stores.settings->created_fresh()) {
        app.rebuild_settings(*stores.settings, *stores.data);
    }
    Services services;
    // These point into the launch, not into the local storage, which has been moved from. The
    // world is declared after the stores, resources, cache and input, so it is destroyed before
    // them.
    services.settings = launch->m_storage.settings.get();
    services.data = launch->m_storage.data.get();
    services.resources = &launch->m_resources;
    // A read-only run writes nothing, the cache included.
    if (!options.cache_dir.empty() && stores.read_only_reason.empty()) {
        launch->m_cache = std::make_unique<DataFolder>(options.cache_dir);
        // The data folder's lock covers its cache too, so no other app is writing here.
        (void)launch->m_cache->clean_stale_temporaries();
        services.cache = launch->m_cache.get();
    }
    services.audio = audio;
    services.renderer = renderer;
    services.platform = platform;
    launch->m_world = std::make_unique<World>(services, options.width, options.height);
    launch->m_world->set_input_source(&launch->m_input);
    if (app.register_scenes) {
        app.register_scenes(*launch->m_world);
    }
    // A picture to open suppresses the intro: with options.intro set and a picture given, intro is
    // false, so start_direct runs and first_scene starts.
    const bool intro = options.intro && !options.open_picture && !app.intro_scene.empty();
    if (!intro && app.start_direct) {
        app.start_direct(*launch->m_world);
    }
    const std::string& scene = intro ? app.intro_scene : app.first_scene;
    if (!launch->m_world->start(scene)) {
        return fail("the app has no scene named " + scene);
    }
    if (options.open_picture && app.open_picture) {
        // Opened only once the scene has started; a problem is logged and the launch still
        // succeeds.
        if (auto problem = app.open_picture(*launch->m_world, *options.open_picture)) {
            log_line("open: " + *problem);
        }
    }
    return launch;
}

void Launch::quit() {
    // The world is missing when a launch is destroyed before create has made it, as when a
    // recovery step throws.
    if (m_quit || !m_world) {
        return;
    }
    // Set before the notices go out, so a quit called from inside one of them returns at once.
    m_quit = true;
    pause_notice(true);
    m_world->shutdown();
}

void Launch::pause_notice(bool paused) {
    if (paused == m_paused) {
        return;
    }
    m_paused = paused;
    m_world->pause_notice(paused);
}

} // namespace host
