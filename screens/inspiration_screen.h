#pragma once

// Inspiration: a coloured example of every picture in a scrolling two-column grid, in the
// library's order. A tap on an example opens that picture to colour exactly as the library's
// tap does (or asks first whether to continue or start over when it has progress). The tabs
// lead to the library and my works; the back button and the back key lead back to my works,
// where the inspiration tab is found.

#include "host/math.h"
#include "screens/screen_edges.h"
#include "screens/touch_buttons.h"

#include <string>
#include <vector>

namespace app {

class LibraryScreen;
class ScreensControl;
class ScrollView;

class InspirationScreen : public TouchButtons, public CornerPieces {
public:
    InspirationScreen() : TouchButtons(BackKey::WhileNoDialog, ClickSound::ButtonNames) {}

    // The prefix of an example's node name; the picture number follows it.
    static constexpr std::string_view k_box_prefix = "InspirationBox";

    // Entry n is the example of picture n, named k_box_prefix + n; its child 2 shows it.
    std::vector<host::Node*> boxElement;
    host::Node* sliderHolder = nullptr;
    ScrollView* rectScroll = nullptr;
    ScreensControl* screenControl = nullptr;
    host::Node* settingsButton = nullptr;
    host::Node* backButton = nullptr;
    // The tab buttons: 0 the library, 1 my works, 2 inspiration; child 1 of each is its marker.
    std::vector<host::Node*> buttons;

    // Opens the picture of an example ("InspirationBox" n) through the library.
    void StartPaintBox(const std::string& name);
    void SetActiveButton(int k);
    // Puts every example in its slot of the library's order, and sets how far the list scrolls.
    void SetUpPaintBoxes();

    void ClickOn(const std::string& boxName) override;

    void on_started() override;

protected:
    void back_action() override;
    void pressed() override;
    [[nodiscard]] bool click_allowed() override;
    [[nodiscard]] bool pointer_ignored() override;
    void shown() override;

private:
    // Decodes the examples the first time the screen is shown; they never change.
    void load_examples();
    [[nodiscard]] host::Vec3 pointer_world() const;

    bool m_loaded = false;
    host::Vec3 m_press_at;
};

} // namespace app
