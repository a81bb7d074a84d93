#include "host/desktop/desktop_host.h"

#include "host/desktop/dbus_notifications.h"
#include "host/desktop/desktop_events_log.h"
#include "host/desktop/desktop_language.h"
#include "host/desktop/desktop_links.h"
#include "host/desktop/desktop_network.h"
#include "host/desktop/desktop_reminders.h"
#include "host/desktop/desktop_storage.h"
#include "host/desktop/x11_window.h"
#include "host/launch.h"
#include "host/log.h"
#include "host/recording_services.h"
#include "host/sdl/mixer_audio.h"
#include "host/sdl/scene_renderer.h"
#include "host/sdl/text_engine.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

namespace host {
namespace {

// Frames while something moves come at most this often (where the driver offers no vsync).
constexpr double k_frame_interval = 1.0 / 60.0;
// The longest sleep between looks at the stop flag and the main-thread tasks.
constexpr double k_longest_sleep = 0.25;

// Set by SIGINT and SIGTERM; the loop then ends the run as a window close does.
volatile std::sig_atomic_t g_stop_signal = 0;

void on_stop_signal(int) {
    g_stop_signal = 1;
}

struct SavedSignals {
    struct sigaction interrupt {};
    struct sigaction terminate {};
};

SavedSignals install_stop_signals() {
    g_stop_signal = 0;
    SavedSignals saved;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &saved.interrupt);
    sigaction(SIGTERM, &action, &saved.terminate);
    return saved;
}

// Whether a GL renderer runs on a software rasteriser (llvmpipe, softpipe): SDL's own software
// renderer then draws the same pixels for a fraction of the processor time.
bool software_gl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string(info.name).rfind("opengl", 0) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int k_gl_renderer = 0x1F01;
    const unsigned char* text = get ? get(k_gl_renderer) : nullptr;
    if (!text) {
        return false;
    }
    const std::string name = reinterpret_cast<const char*>(text);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (name.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int milliseconds(double seconds) {
    return static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000));
}

bool display_named() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* v = std::getenv(var); v && *v) {
            return true;
        }
    }
    return false;
}

std::uint64_t window_id(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        return static_cast<std::uint64_t>(info.info.x11.window);
    }
    return 0;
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
    DesktopLanguage language;
    // The desktop's own services, made before the launch and gone after it.
    std::unique_ptr<DesktopLinks> links;
    std::unique_ptr<DesktopNetwork> network;
    std::unique_ptr<DesktopStorage> storage;
    std::unique_ptr<DbusNotifications> notification_service;
    std::unique_ptr<DesktopReminders> reminders;
    std::unique_ptr<DesktopEventsLog> events;
    std::unique_ptr<Launch> launch;
    std::map<SDL_FingerID, int> fingers; // SDL's finger ids to the app's 0, 1, ...
    Uint64 last_counter = 0;
    std::uint64_t x_window = 0;
    void* x_display = nullptr;
    SavedSignals signals;
    bool vsync = false;
    bool presented_with_vsync = false;
    bool slept = false; // the loop slept since the last frame, with nothing due
    bool running = true;
    bool minimised = false;
    bool focused = true;

    ~Impl() {
        finish();
        sigaction(SIGINT, &signals.interrupt, nullptr);
        sigaction(SIGTERM, &signals.terminate, nullptr);
        audio.reset();
        scene.reset();
        text.reset();
        if (sdl) {
            SDL_DestroyRenderer(sdl);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        // SDL puts the default X error handler back before it closes the display; errors of
        // a window destroyed from outside must reach ours first.
        sync_x_display(x_display);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        restore_x_error_handler();
    }

    // Ends the run: the pause notice saves the work, then the launch goes, closing the
    // settings store so that nothing of its journal is left behind.
    void finish() {
        running = false;
        if (launch) {
            launch->quit();
            if (reminders) {
                reminders->set_main_thread(nullptr);
            }
            launch.reset();
        }
    }

    void install_desktop_services(PlatformServices& services, const DesktopOptions& options) {
        links = std::make_unique<DesktopLinks>();
        network = std::make_unique<DesktopNetwork>();
        storage = std::make_unique<DesktopStorage>(options.launch.data_dir);
        notification_service = std::make_unique<DbusNotifications>();
        std::error_code ec;
        ReminderPlaces places{std::filesystem::absolute(options.launch.data_dir, ec),
                              user_unit_dir(), std::filesystem::read_symlink("/proc/self/exe", ec)};
        reminders = std::make_unique<DesktopReminders>(places, *notification_service);
        events = std::make_unique<DesktopEventsLog>(default_state_dir());
        services.outside_addresses = links.get();
        services.in_app_review = links.get();
        services.reachability = network.get();
        services.free_storage = storage.get();
        services.notifications = reminders.get();
        services.analytics = events.get();
    }

    [[nodiscard]] double seconds_since_last_frame() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - last_counter) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

    // Sleeps until an event arrives or the world has a frame due.
    void wait_for_work() {
        if (g_stop_signal || !running || !launch) {
            return;
        }
        const std::optional<double> due = launch->world().next_frame_due();
        if (due && *due <= 0) {
            return;
        }
        slept = true;
        SDL_WaitEventTimeout(
            nullptr, milliseconds(std::min(due.value_or(k_longest_sleep), k_longest_sleep)));
    }

    // Frames come no faster than the display's rate: a present under vsync waits for it, a
    // short sleep does otherwise (and after frames that presented nothing).
    void pace() const {
        const double left = k_frame_interval - seconds_since_last_frame();
        if (!presented_with_vsync && left > 0) {
            SDL_Delay(static_cast<Uint32>(milliseconds(left)));
        }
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

    // The wheel zooms about the mouse, so the pointer is brought to where the mouse is first.
    // Notches come as fractions from precise wheels and touch pads; positive is always away
    // from the user, whatever the system's natural scrolling setting.
    void wheel(const SDL_MouseWheelEvent& w) {
        InputCollector& in = launch->input();
#if SDL_VERSION_ATLEAST(2, 26, 0)
        in.mouse_move(to_screen(static_cast<float>(w.mouseX), static_cast<float>(w.mouseY)));
#else
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        in.mouse_move(to_screen(static_cast<float>(mx), static_cast<float>(my)));
#endif
#if SDL_VERSION_ATLEAST(2, 0, 18)
        float notches = w.preciseY;
#else
        float notches = static_cast<float>(w.y);
#endif
        if (w.direction == SDL_MOUSEWHEEL_FLIPPED) {
            notches = -notches;
        }
        if (notches != 0) {
            in.mouse_wheel(notches);
        }
    }

    // The names of the keys the app hears besides the letters; null for the others.
    static const char* key_name(const SDL_Keysym& key) {
        switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "back";
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return "plus";
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return "minus";
        case SDLK_z:
            return (key.mod & KMOD_CTRL) != 0 ? "ctrl+z" : nullptr;
        default:
            return nullptr;
        }
    }

    void handle(const SDL_Event& e) {
        InputCollector& in = launch->input();
        switch (e.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_SYSWMEVENT:
            if (is_destroy_of(e, x_window)) {
                running = false;
            }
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
                launch->world().request_redraw();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                sync_size();
                launch->world().request_redraw();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                launch->world().request_redraw();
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
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                wheel(e.wheel);
            }
            break;
        case SDL_KEYUP:
            if (const char* name = key_name(e.key.keysym)) {
                in.key_released(name);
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
    // SIGINT and SIGTERM end the run through our own flag, checked by the frame loop.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Before SDL opens the display: SDL keeps the handler it finds and puts it back before it
    // closes the display, when the last errors of a destroyed window arrive.
    install_x_error_handler();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        restore_x_error_handler();
        return fail(std::string(k_no_display) + " (" + SDL_GetError() + ")");
    }
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.launch.width,
        options.launch.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        return fail(std::string("cannot open a window: ") + SDL_GetError());
    }
    impl->signals = install_stop_signals();
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); // to hear of the window destroyed from outside
    if (!options.software) {
        impl->sdl = SDL_CreateRenderer(impl->window, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (impl->sdl && software_gl(impl->sdl)) {
            SDL_DestroyRenderer(impl->sdl);
            impl->sdl = nullptr;
        }
    }
    if (!impl->sdl) {
        impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->sdl) {
        return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    // Taken after the renderer is made: a GL renderer may have made the window anew.
    impl->x_window = window_id(impl->window);
    impl->x_display = x_display_of(impl->window);
    SDL_RendererInfo info;
    impl->vsync = SDL_GetRendererInfo(impl->sdl, &info) == 0 &&
                  (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                  (info.flags & SDL_RENDERER_SOFTWARE) == 0;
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
    services.device_language = &impl->language;
    services.mouse_and_wheel = true;
    if (options.desktop_services) {
        impl->install_desktop_services(services, options);
    }
    LaunchOptions launch_options = options.launch;
    SDL_GetRendererOutputSize(impl->sdl, &launch_options.width, &launch_options.height);
    auto launch =
        Launch::create(app, launch_options, impl->scene.get(), impl->audio.get(), services);
    if (!launch) {
        return fail(launch.error());
    }
    impl->launch = std::move(launch.value());
    if (impl->reminders) {
        impl->reminders->set_main_thread(&impl->launch->world().main_thread_queue());
    }
    impl->launch->world().set_draw_policy(DrawPolicy::OnChange);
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
    if (!d.running || !d.launch) {
        return false;
    }
    if (!d.slept) {
        d.pace();
    }
    // Time slept with nothing due is passed over before this frame's events are taken in,
    // so that scaled time reaches the waits that came due meanwhile.
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - d.last_counter) /
                static_cast<double>(SDL_GetPerformanceFrequency());
    d.last_counter = now;
    if (d.slept) {
        const double idle = std::max(0.0, dt - k_frame_interval);
        d.launch->world().pass_idle_time(idle);
        dt -= idle;
        d.slept = false;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        d.handle(e);
    }
    if (g_stop_signal) {
        d.running = false;
    }
    if (!d.running || d.launch->world().quit_requested()) {
        d.finish();
        return false;
    }
    if (d.launch->world().keep_screen_awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
    d.launch->frame(static_cast<float>(dt));
    d.presented_with_vsync = false;
    if (d.launch->world().drew_last_frame()) {
        SDL_RenderPresent(d.sdl);
        d.presented_with_vsync = d.vsync;
    }
    if (d.minimised) {
        SDL_Delay(50); // nothing is seen; spare the processor
    }
    return true;
}

int DesktopHost::run() {
    do {
        m_impl->wait_for_work();
    } while (step());
    return 0;
}

std::uint64_t DesktopHost::native_window() const {
    return m_impl->x_window;
}

Result<Screenshot> DesktopHost::screenshot() {
    // A frame that changed nothing was not drawn, and a presented back buffer may hold
    // anything: draw the current frame again before reading it.
    if (m_impl->launch) {
        m_impl->scene->render(m_impl->launch->world());
    }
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
