#pragma once

// The tutorial panel, opened from the settings. Showing it forgets how far the first-run
// tutorial got, so the next picture opened teaches the six gestures again with the screen
// restricted, as on a first run; its start button opens a picture at once to do so (the one
// being painted, when the panel was opened over it).

#include "screens/touch_buttons.h"

namespace host {
class SettingsStore;
}

namespace app {

class PaintControlLogic;
class ScreensControl;

// What the panel needs of the paint screen, which sits above it: to run the tutorial again on
// the screen as it is, when its first start (which reads the tutorial's keys) is behind it.
class TutorialReplayLink {
public:
    virtual ~TutorialReplayLink() = default;
    virtual void replay_tutorial() = 0;
};

class TutorialPanel : public TouchButtons {
public:
    TutorialPanel() : TouchButtons(BackKey::WhileNoDialog, ClickSound::ButtonNames) {}

    ScreensControl* screenControl = nullptr;
    TutorialReplayLink* paintScreen = nullptr;

    void ClickOn(const std::string& boxName) override;

    // Forgets every tutorial step and that the tutorial was started.
    static void forget_tutorial(host::SettingsStore& settings);

protected:
    void shown() override;
    void back_action() override;

private:
    void start_now();
};

} // namespace app
