#pragma once

// The screen switcher: exactly one screen of the main scene shown at a time, chosen by its
// index in `screens`, and the start sequence that decides where the user lands when the main
// scene starts (the library, my works, or straight into the next picture).
//
// The screens and their indexes are the enum `Screen` of screens/navigation.h. Indexes 0 to 3
// and 11 are remembered in `lastOpened` when shown. The switcher is the whole `NavigationLink` of
// the scene: dialogs it hands to the dialog switcher `dialogCon`.

#include "engine/engine_links.h"
#include "host/node.h"
#include "screens/navigation.h"
#include "screens/touch_buttons.h"
#include "session/app_statics.h"

#include <span>
#include <vector>

namespace app {

class PaintControlLogic;

// What the switcher needs of the paint screen, which sits above it.
class PaintScreenLayoutLink {
public:
    virtual ~PaintScreenLayoutLink() = default;
    // Computes the layout lines the palettes slide between.
    virtual void SetUpLeftAndRightPoints() = 0;
};

class ScreensControl : public host::Component, public ScreensControlStatics, public NavigationLink {
public:
    NavigationLink* dialogCon = nullptr; // the dialog switcher
    PaintControlLogic* paintControl = nullptr;
    // The paint screen's layout, reached beside the engine that it frames.
    PaintScreenLayoutLink* paintLayout = nullptr;
    // By index; an entry is null where the scene has no screen or after it was destroyed.
    std::vector<host::Node*> screens;
    int lastOpened = 0;
    SoundLink* soundCtrl = nullptr;

    void EnableScreen(int index);
    void EnableLastScreen();
    [[nodiscard]] int ReturnLastOpenedScreen() const { return lastOpened; }
    void TurnOffAllScreens();
    void DestroyInActiveScreens() override;
    void show(Screen screen) override { EnableScreen(index(screen)); }
    // Handed to the dialog switcher.
    void show(Dialog dialog) override;
    void TurnOffAllDialogs() override;
    void OpenNextImage();
    void OpenImageFromLibrary();
    // Saves the picture being painted when the paint screen is the screen remembered (shown,
    // or under a settings page opened over it); a reload of the scene calls it first.
    void save_painted_picture();

    // The index of the screen shown, or -1.
    [[nodiscard]] int shown_screen() const;
    // Runs the start sequence unless it has run for this scene. The first frame runs it; a
    // caller that opens a picture before that frame runs it first, so that the sequence does
    // not later hide what the caller showed.
    void run_start_sequence();

    void on_created() override;
    void on_started() override;

private:
    void show_index(int index);
    void layout_lines();

    bool m_started = false;
};

// The picture shown in the library slot after that of picture `current`; picture 0 when
// `current` holds the last slot. `arrangement[i]` is the slot of picture i.
[[nodiscard]] int next_picture(int current, std::span<const int> arrangement);

} // namespace app
