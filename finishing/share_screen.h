#pragma once

// The share screen, after the photo effects: the finished work, a row of share targets (the
// social apps that are installed, then saving to the gallery and the general share sheet,
// which are always there) spread over equal cells, and the ways on: back to the effects, home
// to the library (or my works), or straight to the next picture.
//
// Each showing makes a copy of the work under a new share number in "ImagesForSharing"; every
// share and save uses that copy. In a run whose data folder cannot be written the work comes
// from memory instead, and its copy lies in the run's scratch folder outside the data folder,
// so that saving to the pictures folder and sharing still work.

#include "screens/screen_edges.h"
#include "screens/touch_buttons.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host {
class SpriteRenderer;
}

namespace app {

class ScreensControl;
class ShareChooser;

class ShareScreen : public TouchButtons, public CornerPieces {
public:
    ShareScreen() : TouchButtons(BackKey::WhileNoDialog, ClickSound::ButtonNames) {}

    // Where every target button is put before the visible ones are spread along the row.
    static constexpr float k_row_y = -2.1f;
    // How far in from the screen's edges the row starts on a tall screen.
    static constexpr float k_row_inset = 0.15f;
    static constexpr int k_work_side = 1024;

    // The plane that shows the work.
    host::SpriteRenderer* sharePlaneMat = nullptr;
    ScreensControl* screenControl = nullptr;
    host::Node* lineDivider = nullptr;
    float pomeraj = 0;
    host::Node* settingsButton = nullptr;
    host::Node* homeButton = nullptr;
    std::string sharePath;
    std::string slikaZaPrikazPath;
    std::vector<host::Node*> buttonsArray;
    // Every target button, set by the scene: entries 1 to 3 the social apps (shown only when
    // installed), the two others always shown.
    std::vector<host::Node*> Buttons;
    int numberOfActiveButtons = 0;
    // The app's own chooser, for a platform without a share sheet.
    ShareChooser* chooser = nullptr;

    // The finished work as PNG bytes, given by the photo effects in a run that cannot store
    // it; empty otherwise.
    std::vector<std::uint8_t> workInMemory;

    void AddButtonsToArray();
    void SetUpButtons();
    void SetUpShareImage();
    void RefreshLayout(bool state);

    void ClickOn(const std::string& boxName) override;

protected:
    void back_action() override;
    void shown() override;

private:
    void place_header();
    // SetUpShareImage for a work that is not stored: shown and copied from workInMemory.
    void set_up_work_in_memory();
    void show_work(const std::vector<std::uint8_t>& png, const std::string& what);
};

} // namespace app
