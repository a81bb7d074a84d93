#pragma once

// The library: the home screen, a scrolling two-column grid with one box per picture. Each
// box shows the picture's saved progress when there is some, else its built-in preview. A tap
// on a box opens the picture, or first asks whether to continue or start over when it has
// progress. The tab bar, the settings button, the back button (quit) and the store button
// sit around the list.

#include "host/math.h"
#include "screens/touch_buttons.h"
#include "session/app_statics.h"

#include <string>
#include <vector>

namespace app {

class ScreensControl;
class ScrollView;

// What the continue-or-start-over dialog asks of the library.
class ProgressChoiceLink {
public:
    virtual ~ProgressChoiceLink() = default;
    virtual void ContinueProgress() = 0;
    virtual void StartOver() = 0;
};

class LibraryScreen : public TouchButtons, public ProgressChoiceLink {
public:
    LibraryScreen() : TouchButtons(BackKey::WhileNoDialog, ClickSound::ButtonNames) {}

    // Entry n is the box of picture n, "PaintsBoxes" n; its child 2 shows the thumbnail.
    std::vector<host::Node*> boxElement;
    host::Node* sliderHolder = nullptr;
    ScrollView* rectScroll = nullptr;
    ScreensControl* screenControl = nullptr;
    host::Node* settingsButton = nullptr;
    float startXPoz1 = 0;
    float startXPoz2 = 0;
    float startYPoz = 0;
    float offsetY = 0;
    std::vector<host::Vec3> boxPosition;
    host::Vec3 startPos;
    host::Vec3 endPos;
    bool loadImage = false;
    // The tab buttons: 0 the library, 1 my works; child 1 of each is its selection marker.
    std::vector<host::Node*> buttons;
    bool pauza = false;
    host::Node* divider = nullptr;

    void StartPaintBox(const std::string& name);
    void ContinueProgress() override;
    void StartOver() override;
    void AllowClick() { loadImage = false; }
    void SetActiveButton(int k);
    void SetUpPaintBoxes();
    void SetUpTextures();
    void SortBoxElements();
    void SetContentY(bool state);

    void ClickOn(const std::string& boxName) override;

    void on_started() override;
    void on_paused(bool paused) override;

protected:
    void back_action() override;
    void pressed() override;
    [[nodiscard]] bool click_allowed() override;
    [[nodiscard]] bool pointer_ignored() override;
    void shown() override;
    void hidden() override;

private:
    // The node of box n that shows its thumbnail.
    [[nodiscard]] static host::Node* thumbnail_node(host::Node& box);
    [[nodiscard]] host::Vec3 pointer_world() const;
    void open_chosen();
};

} // namespace app
