#include "host/desktop/desktop_host.h"

#include "host/launch.h"
#include "host/log.h"
#include "host/recording_services.h"
#include "host/sdl/mixer_audio.h"
#include "host/sdl/scene_renderer.h"
#include "host/sdl/text_engine.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>

namespace host {
namespace {

bool display_named() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* v = std::getenv(var); v && *v) {
            return true;
        }
    }
    return false;
}

constexpr const char* k_no_display =
    "no display: set DISPLAY or WAYLAND_DISPLAY to open the window, or run with --headless";

} // namespace

struct DesktopHost::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<TextEngine> text;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<MixerAudio> audio;
    RecordingPlatform platform;
    std::unique_ptr<Launch> launch;
    std::map<SDL_FingerID, int> fingers; // SDL's finger ids to the app's 0, 1, ...
    Uint64 last_counter = 0;
    bool running = true;
    bool minimised = false;
    bool focused = true;

    ~Impl() {
        launch.reset();
        audio.reset();
        scene.reset();
        text.reset();
        if (sdl) {
            SDL_DestroyRenderer(sdl);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Window points to the drawable's pixels, with (0, 0) at the bottom-left.
    Vec2 to_screen(float x, float y) const {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(sdl, &pw, &ph);
        float sx = static_cast<float>(pw) / static_cast<float>(ww);
        float sy = static_cast<float>(ph) / static_cast<float>(wh);
        return {x * sx, static_cast<float>(ph) - y * sy};
    }
    Vec2 finger_to_screen(float nx, float ny) const {
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(sdl, &pw, &ph);
        return {nx * static_cast<float>(pw), static_cast<float>(ph) * (1 - ny)};
    }
    int finger_index(SDL_FingerID id) {
        auto it = fingers.find(id);
        if (it != fingers.end()) {
            return it->second;
        }
        int index = 0;
        while (std::any_of(fingers.begin(), fingers.end(),
                           [index](const auto& f) { return f.second == index; })) {
            ++index;
        }
        fingers[id] = index;
        return index;
    }

    void sync_size() {
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(sdl, &pw, &ph);
        launch->world().set_screen_size(pw, ph);
    }

    void update_pause() {
        bool away = minimised || !focused;
        if (away != launch->paused()) {
            if (away) {
                launch->input().release_all();
            }
            launch->pause_notice(away);
        }
    }

    void handle(const SDL_Event& e) {
        InputCollector& in = launch->input();
        switch (e.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                running = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimised = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                sync_size();
                break;
            default:
                break;
            }
            update_pause();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                in.mouse_down(
                    to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                in.mouse_up(
                    to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                in.mouse_move(
                    to_screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            break;
        case SDL_FINGERDOWN:
            in.finger_down(finger_index(e.tfinger.fingerId),
                           finger_to_screen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            in.finger_move(finger_index(e.tfinger.fingerId),
                           finger_to_screen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            in.finger_up(finger_index(e.tfinger.fingerId),
                         finger_to_screen(e.tfinger.x, e.tfinger.y));
            fingers.erase(e.tfinger.fingerId);
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                in.key_released("back");
            } else if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z) {
                in.key_released(
                    std::string(1, static_cast<char>('a' + (e.key.keysym.sym - SDLK_a))));
            }
            break;
        default:
            break;
        }
    }
};

Result<std::unique_ptr<DesktopHost>> DesktopHost::create(const AppDefinition& app,
                                                         const DesktopOptions& options) {
    if (!display_named()) {
        return fail(k_no_display);
    }
    // Touches must not also arrive as mouse events, nor the mouse as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail(std::string(k_no_display) + " (" + SDL_GetError() + ")");
    }
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.launch.width,
        options.launch.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        return fail(std::string("cannot open a window: ") + SDL_GetError());
    }
    if (!options.software) {
        impl->sdl = SDL_CreateRenderer(impl->window, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!impl->sdl) {
        impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->sdl) {
        return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    if (auto text = TextEngine::create()) {
        impl->text = std::move(text.value());
    } else {
        log_line("text: labels will not be drawn: " + text.error());
    }
    impl->scene = std::make_unique<SceneRenderer>(impl->sdl, impl->text.get());
    impl->resources = std::make_unique<Resources>(options.launch.resources_dir);
    impl->audio = std::make_unique<MixerAudio>(*impl->resources);

    PlatformServices services;
    impl->platform.install(services);
    LaunchOptions launch_options = options.launch;
    SDL_GetRendererOutputSize(impl->sdl, &launch_options.width, &launch_options.height);
    auto launch =
        Launch::create(app, launch_options, impl->scene.get(), impl->audio.get(), services);
    if (!launch) {
        return fail(launch.error());
    }
    impl->launch = std::move(launch.value());
    impl->last_counter = SDL_GetPerformanceCounter();
    return std::unique_ptr<DesktopHost>(new DesktopHost(std::move(impl)));
}

DesktopHost::DesktopHost(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

DesktopHost::~DesktopHost() = default;

Launch& DesktopHost::launch() {
    return *m_impl->launch;
}

bool DesktopHost::step() {
    Impl& d = *m_impl;
    if (!d.running) {
        return false;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        d.handle(e);
    }
    if (!d.running || d.launch->world().quit_requested()) {
        d.running = false;
        d.launch->quit(); // a pause notice first, so the work is saved
        return false;
    }
    if (d.launch->world().keep_screen_awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(now - d.last_counter) /
               static_cast<float>(SDL_GetPerformanceFrequency());
    d.last_counter = now;
    d.launch->frame(dt);
    SDL_RenderPresent(d.sdl);
    if (d.minimised) {
        SDL_Delay(50); // nothing is seen; spare the processor
    }
    return true;
}

int DesktopHost::run() {
    while (step()) {
    }
    return 0;
}

std::uint64_t DesktopHost::native_window() const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(m_impl->window, &info) && info.subsystem == SDL_SYSWM_X11) {
        return static_cast<std::uint64_t>(info.info.x11.window);
    }
    return 0;
}

Result<Screenshot> DesktopHost::screenshot() {
    return m_impl->scene->screenshot();
}

int run_desktop(const AppDefinition& app, const DesktopOptions& options) {
    auto host = DesktopHost::create(app, options);
    if (!host && host.error() == k_already_running) {
        std::cerr << "vintaro: " << already_running_message(options.launch.data_dir) << '\n';
        return 0;
    }
    if (!host) {
        std::cerr << "vintaro: " << host.error() << '\n';
        return 1;
    }
    return host.value()->run();
}

} // namespace host
