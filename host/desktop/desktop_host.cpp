#include "host/desktop/desktop_host.h"

#include "host/camera.h"
#include "host/desktop/app_instance.h"
#include "host/desktop/dbus_notifications.h"
#include "host/desktop/desktop_events_log.h"
#include "host/desktop/desktop_language.h"
#include "host/desktop/desktop_links.h"
#include "host/desktop/desktop_network.h"
#include "host/desktop/desktop_reminders.h"
#include "host/desktop/desktop_sharing.h"
#include "host/desktop/desktop_storage.h"
#include "host/desktop/window_fit.h"
#include "host/desktop/x11_window.h"
#include "host/instance_lock.h"
#include "host/launch.h"
#include "host/log.h"
#include "host/png_codec.h"
#include "host/recording_services.h"
#include "host/sdl/mixer_audio.h"
#include "host/sdl/scene_renderer.h"
#include "host/sdl/text_engine.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace host {
namespace {

// Frames while something moves come at most this often (where the driver offers no vsync).
constexpr double k_frame_interval = 1.0 / 60.0;
// The longest sleep between looks at the stop flag and the main-thread tasks.
constexpr double k_longest_sleep = 0.25;

// Set by SIGINT, SIGTERM and SIGHUP (the terminal that started the app was closed); the loop
// then ends the run as a window close does.
volatile std::sig_atomic_t g_stop_signal = 0;

void on_stop_signal(int) {
    g_stop_signal = 1;
}

struct SavedSignals {
    struct sigaction interrupt {};
    struct sigaction terminate {};
    struct sigaction hang_up {};
    struct sigaction broken_pipe {};
};

SavedSignals install_stop_signals() {
    g_stop_signal = 0;
    SavedSignals saved;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &saved.interrupt);
    sigaction(SIGTERM, &action, &saved.terminate);
    sigaction(SIGHUP, &action, &saved.hang_up);
    // A write to an X server that has gone must fail and reach the I/O error handler, which
    // saves the work, instead of killing the process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved.broken_pipe);
    return saved;
}

// Ends the run whose window is on the X display, saving its work, when the connection to the
// display is lost; Xlib's handler for that knows no run of its own.
std::function<void()> g_end_on_display_loss;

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

// The smallest the window may be made; the app's screen is shown scaled at any size.
constexpr int k_min_window_side = 270;
// The app's picture, shown as the window's icon.
constexpr const char* k_window_icon = "UI/app_icon/icon_512";

// Gives the window the app's icon; without it the window manager shows a generic one.
void set_window_icon(SDL_Window* window, const Resources& resources) {
    auto bytes = resources.read(k_window_icon);
    if (!bytes) {
        log_warning("window: no icon: " + bytes.error());
        return;
    }
    auto image = decode_png(bytes.value(), RowOrder::TopDown);
    if (!image) {
        log_warning("window: icon " + std::string(k_window_icon) +
                    " does not decode: " + image.error());
        return;
    }
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                           image->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) {
        log_warning(std::string("window: no icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The window's drawable size in pixels (larger than its size in points on a dense screen).
void drawable_size(SDL_Window* window, int& width, int& height) {
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(window, &width, &height);
#else
    SDL_GL_GetDrawableSize(window, &width, &height);
#endif
    width = std::max(width, 1);
    height = std::max(height, 1);
}

// Whether the machine has anything to play sound on: a sound server's socket or an ALSA
// playback device. Without one, opening audio through ALSA fills the terminal with the
// library's own complaints.
bool sound_output_present() {
    std::error_code ec;
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) {
        return true;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec)) {
            return true;
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') {
            return true;
        }
    }
    return false;
}

// Without a sound device the sounds go to SDL's silent driver, with one calm line, unless
// the user chose a driver.
void choose_audio_driver() {
    if (const char* chosen = std::getenv("SDL_AUDIODRIVER"); chosen && *chosen) {
        return;
    }
    if (!sound_output_present()) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        log_warning("audio: no sound device found; the app plays silently");
    }
}

// The window's first size: the app's screen, made smaller (its shape kept) where the display
// has less room, so that no part of the window opens beyond the display's edges. Some room is
// left for the window manager's frame.
WindowRect opening_size(int width, int height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {0, 0, width, height};
    }
    const int room_w = usable.w * 95 / 100;
    const int room_h = usable.h * 92 / 100;
    if (width <= room_w && height <= room_h) {
        return {0, 0, width, height};
    }
    const WindowRect fitted = fit_screen(room_w, room_h, width, height);
    return {0, 0, fitted.width, fitted.height};
}

// The app's screen in pixels: the size asked for, at the window's pixel density (a window on a
// dense display draws two pixels or more per point), even where the window opened smaller.
void screen_for_window(SDL_Window* window, int width, int height, int& screen_width,
                       int& screen_height) {
    int points_w = 1, points_h = 1, pixels_w = 1, pixels_h = 1;
    SDL_GetWindowSize(window, &points_w, &points_h);
    drawable_size(window, pixels_w, pixels_h);
    const double density = static_cast<double>(pixels_w) / std::max(points_w, 1);
    screen_width = std::max(1, static_cast<int>(std::lround(width * density)));
    screen_height = std::max(1, static_cast<int>(std::lround(height * density)));
}

constexpr const char* k_no_display =
    "no display: set DISPLAY or WAYLAND_DISPLAY to open the window, or run with --headless";

// SDL's video drivers that show nothing: SDL falls back to them when no display answers, and
// an app in one would run unseen while it holds the data directory.
bool invisible_video_driver(const char* driver) {
    return driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
}

// What later launches asked of this app, from the bus thread to the frame loop.
class InstanceInbox {
public:
    void post(const InstanceRequest& request) {
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
        }
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    }
    std::vector<InstanceRequest> take() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_requests, {});
    }

private:
    std::mutex m_mutex;
    std::vector<InstanceRequest> m_requests;
};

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
    // The world's main-thread queue once the launch exists, for answers from other threads.
    std::atomic<MainThreadQueue*> main_queue{nullptr};
    std::unique_ptr<DesktopSharing> sharing;
    // The desktop's own services, made before the launch and gone after it.
    std::unique_ptr<DesktopLinks> links;
    std::unique_ptr<DesktopNetwork> network;
    std::unique_ptr<DesktopStorage> storage;
    std::unique_ptr<DbusNotifications> notification_service;
    std::unique_ptr<DesktopReminders> reminders;
    std::unique_ptr<DesktopEventsLog> events;
    // The data directory's lock, taken before the window opened, held until the launch is gone.
    std::unique_ptr<InstanceLock> lock;
    // The app's name on the session bus, and what later launches asked through it.
    std::shared_ptr<InstanceInbox> inbox = std::make_shared<InstanceInbox>();
    std::unique_ptr<InstanceService> instance_service;
    std::function<std::optional<std::string>(World&, int)> open_picture;
    std::unique_ptr<Launch> launch;
    std::map<SDL_FingerID, int> fingers; // SDL's finger ids to the app's 0, 1, ...
    // The app's screen, in pixels: the size asked for at the window's pixel density, kept for
    // the whole run however the window is resized.
    int screen_width = 1;
    int screen_height = 1;
    // The window's size before it went fullscreen.
    int windowed_width = 1;
    int windowed_height = 1;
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
        instance_service.reset(); // nothing more is asked of a run that ends
        finish();
        sigaction(SIGINT, &signals.interrupt, nullptr);
        sigaction(SIGTERM, &signals.terminate, nullptr);
        sigaction(SIGHUP, &signals.hang_up, nullptr);
        sigaction(SIGPIPE, &signals.broken_pipe, nullptr);
        g_end_on_display_loss = nullptr;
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
        // The sharing thread goes first: nothing may post to a world that is gone.
        sharing.reset();
        main_queue = nullptr;
        if (launch) {
            launch->quit();
            if (reminders) {
                reminders->set_main_thread(nullptr);
            }
            launch.reset();
        }
    }

    // Sharing, saving and the installed-app query as the desktop has them. Their answers
    // from the portal's thread are posted to the world and wake the loop.
    void install_sharing(PlatformServices& services) {
        sharing = std::make_unique<DesktopSharing>([this](std::function<void()> task) {
            if (MainThreadQueue* queue = main_queue.load()) {
                queue->post(std::move(task));
                SDL_Event wake{};
                wake.type = SDL_USEREVENT;
                SDL_PushEvent(&wake);
            }
        });
        services.share_sheet = sharing.get();
        services.gallery = sharing.get();
        services.installed_apps = sharing.get();
    }

    // A later launch asked for this app: its window comes forward (out of the taskbar when
    // minimised), and the picture asked for is opened.
    void answer_later_launches() {
        for (const InstanceRequest& request : inbox->take()) {
            if (minimised) {
                SDL_RestoreWindow(window);
            }
            SDL_RaiseWindow(window);
            log_line("instance: a later launch brought the window forward");
            if (request.picture && open_picture && launch) {
                log_line("instance: a later launch opens picture " +
                         std::to_string(*request.picture));
                // What is painted so far is saved first, as when the app goes to the
                // background: the picture shown gives way to another one.
                if (!launch->paused()) {
                    launch->pause_notice(true);
                    launch->pause_notice(false);
                }
                if (auto problem = open_picture(launch->world(), *request.picture)) {
                    log_warning("open: " + *problem);
                }
            }
        }
    }

    void install_desktop_services(PlatformServices& services, const DesktopOptions& options,
                                  bool data_read_only) {
        links = std::make_unique<DesktopLinks>();
        network = std::make_unique<DesktopNetwork>();
        storage = std::make_unique<DesktopStorage>(options.launch.data_dir);
        notification_service = std::make_unique<DbusNotifications>();
        std::error_code ec;
        ReminderPlaces places{std::filesystem::absolute(options.launch.data_dir, ec),
                              user_unit_dir(), std::filesystem::read_symlink("/proc/self/exe", ec),
                              data_read_only};
        reminders = std::make_unique<DesktopReminders>(places, *notification_service);
        events = std::make_unique<DesktopEventsLog>(default_state_dir());
        services.outside_addresses = links.get();
        services.app_store = links.get();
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

    // Where the app's screen is shown in the window now, in window pixels.
    [[nodiscard]] WindowRect screen_place() const {
        int pw = 1, ph = 1;
        drawable_size(window, pw, ph);
        return fit_screen(pw, ph, screen_width, screen_height);
    }
    // Window points to the app's screen pixels, with (0, 0) at the bottom-left.
    Vec2 to_screen(float x, float y) const {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        drawable_size(window, pw, ph);
        const float sx = static_cast<float>(pw) / static_cast<float>(std::max(ww, 1));
        const float sy = static_cast<float>(ph) / static_cast<float>(std::max(wh, 1));
        return window_to_screen(screen_place(), x * sx, y * sy, screen_width, screen_height);
    }
    // Touches come in fractions of the window.
    Vec2 finger_to_screen(float nx, float ny) const {
        int pw = 1, ph = 1;
        drawable_size(window, pw, ph);
        return window_to_screen(screen_place(), nx * static_cast<float>(pw),
                                ny * static_cast<float>(ph), screen_width, screen_height);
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

    // Shows the frame just drawn: the app's screen scaled into the window with its aspect
    // kept, and the bands beside it in the colour of the screen's backmost camera.
    void present_frame() {
        Color band{0, 0, 0, 1};
        for (Camera* camera : launch->world().cameras()) {
            if (!camera->target) {
                if (camera->clear == ClearMode::Color) {
                    band = camera->background;
                }
                break;
            }
        }
        const WindowRect place = screen_place();
        scene->present_screen({place.x, place.y, place.width, place.height}, band);
        SDL_RenderPresent(sdl);
        if (!presented_once) {
            // The wall clock of the first frame shown, which bench/start_up reads to time the
            // start against a plain window's.
            presented_once = true;
            const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
            log_line(
                "window: first frame presented at " +
                std::to_string(
                    std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count()) +
                " us, " + std::to_string(png_decode_count()) + " pictures decoded");
        }
    }
    bool presented_once = false;

    // F11 switches between the window and the whole screen. The window's size is put back
    // by hand on the way out, since without a window manager nothing else restores it.
    void toggle_fullscreen() {
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        if (!full) {
            SDL_GetWindowSize(window, &windowed_width, &windowed_height);
        }
        if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            log_warning(std::string("window: cannot change fullscreen: ") + SDL_GetError());
        } else if (full) {
            SDL_SetWindowSize(window, windowed_width, windowed_height);
        }
        launch->world().request_redraw();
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

    // What the window's state says: closed, focused, minimised, or to be drawn again.
    void window_event(Uint8 event) {
        switch (event) {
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
            launch->world().request_redraw();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            launch->world().request_redraw();
            break;
        default:
            break;
        }
        update_pause();
    }

    // The mouse (not a touch SDL also sends as the mouse), the wheel and the fingers, to the
    // app's input in screen points.
    void pointer_event(const SDL_Event& e) {
        InputCollector& in = launch->input();
        switch (e.type) {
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
        default:
            break;
        }
    }

    // A released key reaches the app by its name: the named keys and the letters.
    void key_released(const SDL_Keysym& key) {
        InputCollector& in = launch->input();
        if (const char* name = key_name(key)) {
            in.key_released(name);
        } else if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
            in.key_released(std::string(1, static_cast<char>('a' + (key.sym - SDLK_a))));
        }
    }

    void handle(const SDL_Event& e) {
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
            window_event(e.window.event);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            launch->world().request_redraw();
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
                toggle_fullscreen();
            }
            break;
        case SDL_KEYUP:
            key_released(e.key.keysym);
            break;
        default:
            pointer_event(e);
            break;
        }
    }

    // Takes the app's name on the session bus, so that a later launch brings this window
    // forward; only the launch that holds the data folder's lock answers there.
    void listen_for_later_launches(const DesktopOptions& options, InstanceLock::Outcome locked) {
        if (!options.single_instance || locked != InstanceLock::Outcome::Held) {
            return;
        }
        auto service = InstanceService::start(
            instance_bus_name(options.launch.data_dir),
            [inbox = inbox](const InstanceRequest& request) { inbox->post(request); });
        if (service) {
            instance_service = std::move(service.value());
        } else {
            log_warning("instance: " + service.error() +
                        "; a later launch cannot bring this window forward");
        }
    }

    // The window and its renderer (the GL one unless it draws in software, else SDL's own
    // software one), and the hold on the X display that ends the run when the display goes.
    Result<void> open_window(const DesktopOptions& options, const WindowRect& opening) {
        // Hidden until its renderer is chosen: trying the GL renderer makes the window anew,
        // and a window shown before that would flash, then be replaced by another one.
        window = SDL_CreateWindow(
            options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opening.width,
            opening.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        if (!window) {
            return fail(std::string("cannot open a window: ") + SDL_GetError());
        }
        signals = install_stop_signals();
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); // to hear of the window destroyed from outside
        if (!options.software) {
            sdl = SDL_CreateRenderer(window, -1,
                                     SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (sdl && software_gl(sdl)) {
                SDL_DestroyRenderer(sdl);
                sdl = nullptr;
            }
        }
        if (!sdl) {
            sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdl) {
            return fail(std::string("cannot draw in the window: ") + SDL_GetError());
        }
        // Taken after the renderer is made: a GL renderer may have made the window anew.
        x_window = window_id(window);
        x_display = x_display_of(window);
        // After SDL has opened the display and made the window, so that this handler is the
        // one Xlib calls. Losing the display (the X server ended, a logout) ends the run as a
        // close does: the work is saved, then the process exits 0, as Xlib cannot go on after it.
        g_end_on_display_loss = [host = this] { host->finish(); };
        install_x_io_error_handler([] {
            if (g_end_on_display_loss) {
                g_end_on_display_loss();
            }
        });
        SDL_RendererInfo info;
        vsync = SDL_GetRendererInfo(sdl, &info) == 0 &&
                (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        return {};
    }

    // What the window draws with and the sound: text, the scene renderer, the app's files,
    // then the window shown at its smallest size and the audio opened.
    void open_drawing_and_sound(const DesktopOptions& options, const WindowRect& opening) {
        if (auto made = TextEngine::create()) {
            text = std::move(made.value());
        } else {
            log_error("text: labels will not be drawn: " + made.error());
        }
        scene = std::make_unique<SceneRenderer>(sdl, text.get());
        resources = std::make_unique<Resources>(options.launch.resources_dir);
        set_window_icon(window, *resources);
        // A window that opened smaller than that (tests, a tiny display) keeps its size.
        SDL_SetWindowMinimumSize(window, std::min(k_min_window_side, opening.width),
                                 std::min(k_min_window_side, opening.height));
        SDL_ShowWindow(window);
        choose_audio_driver();
        audio = std::make_unique<MixerAudio>(*resources);
    }

    // The platform's services for this window, the screen's size in pixels, and the launch
    // of the app itself, drawn only when something changed.
    Result<void> start_launch(const AppDefinition& app, const DesktopOptions& options,
                              bool data_read_only) {
        PlatformServices services;
        platform.install(services);
        services.device_language = &language;
        install_sharing(services);
        services.mouse_and_wheel = true;
        services.in_app_toast = true;
        services.developer_keys = options.developer_keys;
        if (options.desktop_services) {
            install_desktop_services(services, options, data_read_only);
        }
        LaunchOptions launch_options = options.launch;
        launch_options.lock_taken = lock != nullptr;
        screen_for_window(window, options.launch.width, options.launch.height, launch_options.width,
                          launch_options.height);
        screen_width = launch_options.width;
        screen_height = launch_options.height;
        if (auto offscreen = scene->draw_screen_offscreen(screen_width, screen_height);
            !offscreen) {
            return fail(offscreen.error());
        }
        auto made = Launch::create(app, launch_options, scene.get(), audio.get(), services);
        if (!made) {
            return fail(made.error());
        }
        launch = std::move(made.value());
        main_queue = launch->world().platform().main_thread;
        if (reminders) {
            reminders->set_main_thread(&launch->world().main_thread_queue());
        }
        launch->world().set_draw_policy(DrawPolicy::OnChange);
        last_counter = SDL_GetPerformanceCounter();
        return {};
    }
};

namespace {

// The data folder's lock, and whether the folder can be written at all.
struct DataFolderLock {
    std::unique_ptr<InstanceLock> lock;
    InstanceLock::Outcome outcome = InstanceLock::Outcome::Unavailable;
    bool read_only = false;
};

DataFolderLock lock_data_folder(const LaunchOptions& launch) {
    DataFolderLock taken;
    std::error_code made;
    std::filesystem::create_directories(launch.data_dir, made);
    // A folder that cannot be written is left as it is, by the lock and the reminders too.
    taken.read_only = !std::filesystem::is_directory(launch.data_dir) ||
                      !storage_unwritable_reason(launch.data_dir, launch.storage_faults).empty();
    taken.lock = InstanceLock::acquire(launch.data_dir, taken.outcome, launch.storage_faults,
                                       taken.read_only ? InstanceLock::Making::Never
                                                       : InstanceLock::Making::WhereWritable);
    return taken;
}

// SDL's video and events, on a display that shows something; SDL's hints set before.
Result<void> start_video() {
    // Touches must not also arrive as mouse events, nor the mouse as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A colouring app does not keep the desktop's screen awake: the screen saver and the
    // screen's locking come as the user set them.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The name the desktop shows for the app's sound stream (and any inhibitor).
    SDL_SetHint(SDL_HINT_APP_NAME, "Vintaro");
    // The window's class (X11) and app id (Wayland) are the app's id, which names its desktop
    // entry, so that the desktop matches the window to the entry and its icon. SDL reads them
    // from the environment; one the user set is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", k_application_id, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", k_application_id, 0);
    // SIGINT and SIGTERM end the run through our own flag, checked by the frame loop.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Before SDL opens the display: SDL keeps the handler it finds and puts it back before it
    // closes the display, when the last errors of a destroyed window arrive.
    install_x_error_handler();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        restore_x_error_handler();
        return fail(std::string(k_no_display) + " (" + SDL_GetError() + ")");
    }
    if (const char* driver = SDL_GetCurrentVideoDriver(); invisible_video_driver(driver)) {
        const std::string why = std::string(k_no_display) + " (no display answers; SDL's " +
                                driver + " video driver would show nothing)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        restore_x_error_handler();
        return fail(why);
    }
    return {};
}

} // namespace

Result<std::unique_ptr<DesktopHost>> DesktopHost::create(const AppDefinition& app,
                                                         const DesktopOptions& options) {
    // The lock comes before any window: a second launch over the same data ends here, having
    // shown nothing.
    DataFolderLock data = lock_data_folder(options.launch);
    if (data.outcome == InstanceLock::Outcome::HeldElsewhere) {
        return fail(k_already_running);
    }
    if (!display_named()) {
        return fail(k_no_display);
    }
    if (auto video = start_video(); !video) {
        return fail(video.error());
    }
    auto impl = std::make_unique<Impl>();
    impl->lock = std::move(data.lock);
    impl->open_picture = app.open_picture;
    impl->listen_for_later_launches(options, data.outcome);
    const WindowRect opening = opening_size(options.launch.width, options.launch.height);
    if (auto window = impl->open_window(options, opening); !window) {
        return fail(window.error());
    }
    impl->open_drawing_and_sound(options, opening);
    if (auto started = impl->start_launch(app, options, data.read_only); !started) {
        return fail(started.error());
    }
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
    d.answer_later_launches();
    d.launch->frame(static_cast<float>(dt));
    d.presented_with_vsync = false;
    // A window destroyed from outside since the events were read is never drawn to: the event
    // loop ends the run with the next step.
    if (d.launch->world().drew_last_frame() && !x_window_destroy_pending(d.x_display, d.x_window)) {
        d.present_frame();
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

WindowRect DesktopHost::window_pixels() const {
    WindowRect size;
    drawable_size(m_impl->window, size.width, size.height);
    return size;
}

WindowRect DesktopHost::screen_place() const {
    return m_impl->screen_place();
}

namespace {

// A second launch over data in use: the first app is asked to come forward, and the user
// hears that the app already runs, on the terminal, and, where there is none to read (a
// launch from a desktop menu) and the first app could not be reached, in a notification.
int hand_over_to_running_app(const DesktopOptions& options) {
    const std::filesystem::path& data = options.launch.data_dir;
    auto asked = ask_running_instance(instance_bus_name(data), options.launch.open_picture);
    if (asked) {
        std::cerr << "vintaro: the app is already running with the data in " << data.string()
                  << "; its window is brought forward";
        if (options.launch.open_picture) {
            std::cerr << " with picture " << *options.launch.open_picture;
        }
        std::cerr << '\n';
        return 0;
    }
    log_warning("instance: " + asked.error());
    std::cerr << "vintaro: " << already_running_message(data) << '\n';
    if (!isatty(STDERR_FILENO)) {
        DbusNotifications service;
        DesktopNotification notice;
        notice.app_name = options.title;
        notice.title = options.title;
        // The terminal's line above stays English; the notification is for the user.
        notice.body = options.already_running_text ? options.already_running_text() : "";
        if (notice.body.empty()) {
            notice.body = "The app is already running. Switch to its window.";
        }
        notice.icon = reminder_icon(options.launch.resources_dir);
        if (auto shown = service.show(notice); !shown) {
            log_warning("instance: no notification: " + shown.error());
        }
    }
    return 0;
}

} // namespace

int run_desktop(const AppDefinition& app, const DesktopOptions& options) {
    auto host = DesktopHost::create(app, options);
    if (!host && host.error() == k_already_running) {
        return hand_over_to_running_app(options);
    }
    if (!host) {
        // On standard error as "vintaro: ..." (a window's errors are), and in the kept log.
        log_error(host.error());
        return 1;
    }
    return host.value()->run();
}

} // namespace host
