#pragma once

// The app in a desktop window (SDL2): portrait 540 x 960 by default, resizable, drawn at the
// screen's full pixel density. The app's screen keeps the size the window had when it opened;
// the window shows it scaled to fit with its aspect kept, centred, with bands of the
// backmost camera's colour beside it, so nothing is cut off at any window size, and pointer
// positions are mapped back to the app's screen. F11 switches to the whole screen and back.
// The window has the app's icon and a smallest size. Mouse and touch both reach the app as its
// input (the mouse events SDL makes up from touches are dropped, so nothing arrives twice); Escape
// is the back key; losing focus or minimising is the pause notice and coming back is the resume
// notice. The screen saver and the screen's locking stay as the user set them: a colouring app
// does not keep a desktop awake. SDL knows the app as "Vintaro".
//
// One app per data directory: its lock is taken before anything else, so a second launch over
// the same data opens no window. With `single_instance` the app owns its name on the session
// bus (see app_instance.h), and run_desktop's second launch asks the first, through it, to
// bring its window forward and to open the picture of --open; the app answers at its next
// frame. SDL's offscreen and dummy video drivers, which SDL falls back to where no display
// answers, are refused as "no display": an app in them would run unseen and hold the data.
//
// The run ends the same way on every path: a close request, the window destroyed from
// outside (X errors that follow are logged and ignored), SIGINT or SIGTERM, or the app asking
// to quit. Each is a pause notice (so work is saved), then the launch is destroyed (closing
// the settings store cleanly), and run() returns 0.
//
// run() sleeps while nothing happens: it waits for the next event or the world's next due
// frame, and a frame is drawn and presented only when something drawn has changed. While
// anything moves it runs at the display's rate (vsync, or 60 frames a second without it).
// A GL driver that rasterises in software (llvmpipe) is passed over for SDL's software
// renderer, which costs far less.

#include "host/app_definition.h"
#include "host/desktop/window_fit.h"
#include "host/result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace host {

class Launch;

struct DesktopOptions {
    LaunchOptions launch;
    std::string title = "Vintaro";
    // Draws with SDL's software renderer even where a GPU is present (tests read pixels).
    bool software = false;
    // Gives the app the desktop's own services: links through GIO's handlers, the network and
    // storage checks, reminders through systemd and the notification service, the local
    // usage-events log. Off (tests), their calls are recorded as in the headless host.
    bool desktop_services = false;
    // Hears the developer's letter keys (see PlatformServices::developer_keys).
    bool developer_keys = false;
    // Owns the app's name on the session bus, so that later launches reach this window. Off
    // (tests), nothing is put on the bus.
    bool single_instance = false;
    // The text of the notification a second launch shows when it cannot reach the first app,
    // in the user's language; asked only then. Unset or empty: the text in English.
    std::function<std::string()> already_running_text;
};

class DesktopHost {
public:
    // Opens the window and starts the app. Fails with a clear text when there is no display.
    [[nodiscard]] static Result<std::unique_ptr<DesktopHost>> create(const AppDefinition& app,
                                                                     const DesktopOptions& options);
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;
    ~DesktopHost();

    // Handles pending window events and runs one frame (at most one per display refresh);
    // false once the run has ended.
    bool step();
    // Runs frames, sleeping between them while nothing is due, until the run ends; returns
    // the exit code.
    int run();

    // The launch; it is gone once step() has returned false.
    [[nodiscard]] Launch& launch();
    // The native window id (X11 window on Linux), for tests that drive the window.
    [[nodiscard]] std::uint64_t native_window() const;
    [[nodiscard]] Result<struct Screenshot> screenshot();
    // The window's size in pixels, and where the app's screen is shown in it.
    [[nodiscard]] WindowRect window_pixels() const;
    [[nodiscard]] WindowRect screen_place() const;

private:
    struct Impl;
    explicit DesktopHost(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// Runs the app in a window; prints a clear message and returns non-zero without a display.
// Where the app already runs over the same data, it asks that app to come forward (and to
// open --open's picture), prints that the app is already running and returns 0 without a
// window; where the first app cannot be reached and no terminal shows the message (a launch
// from a desktop menu), a desktop notification says it as well.
int run_desktop(const AppDefinition& app, const DesktopOptions& options);

} // namespace host
