#include "screens/tutorial_panel.h"

#include "engine/work_storage.h"
#include "host/log.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "screens/screens_control.h"
#include "session/app_statics.h"

#include <algorithm>

namespace app {
namespace {

namespace ws = work_storage;

constexpr int k_tutorial_steps = 6;

// The picture in the first library slot whose picture has no saved progress, or -1.
int first_picture_not_started(host::SettingsStore& settings) {
    const auto& slots = KonstanteZaMenjanje::imagesArrangeArray;
    const int count = std::min<int>(CommunicationStatics::numOfImages, slots.size());
    for (int slot = 0; slot < count; ++slot) {
        for (int n = 0; n < count; ++n) {
            if (slots[static_cast<std::size_t>(n)] == slot && !settings.has(ws::progres_key(n))) {
                return n;
            }
        }
    }
    return -1;
}

} // namespace

void TutorialPanel::forget_tutorial(host::SettingsStore& settings) {
    for (int step = 1; step <= k_tutorial_steps; ++step) {
        settings.remove(ws::tutorial_step_key(step));
    }
    settings.remove(ws::k_show_tutorial);
}

void TutorialPanel::shown() {
    forget_tutorial(world().settings());
}

void TutorialPanel::back_action() {
    if (!screenControl) {
        host::log_line("tutorial panel: no screen switcher to go back with");
        return;
    }
    screenControl->EnableLastScreen();
}

void TutorialPanel::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    if (boxName == "BackButton") {
        back_action();
    } else if (boxName == "StartTutorialButton") {
        start_now();
    }
}

void TutorialPanel::start_now() {
    if (!screenControl) {
        host::log_line("tutorial panel: no screen switcher to open a picture with");
        return;
    }
    if (screenControl->ReturnLastOpenedScreen() == index(Screen::paint)) {
        // Opened over a picture being painted: the tutorial plays on it.
        screenControl->show(Screen::paint);
    } else {
        // The first picture of the library that has not been started, else the last one
        // chosen, opened as the library opens it.
        if (const int n = first_picture_not_started(world().settings()); n >= 0) {
            ScreensControlStatics::textureNum = n;
        }
        screenControl->OpenImageFromLibrary();
    }
    if (paintScreen) {
        paintScreen->replay_tutorial();
    }
}

} // namespace app
