#pragma once

// A screen whose own behaviour is still to come: a panel with a heading and, where the user
// needs one, a way back. It follows the touch-button pattern, so its back button and the
// back key work as they will on the finished screen.

#include "screens/touch_buttons.h"

namespace app {

class PaintControlLogic;
class ScreensControl;

class PanelScreen : public TouchButtons {
public:
    // Where the back button and the back key lead.
    enum class Back {
        None,       // nowhere: the screen is a place to land on
        LastScreen, // the screen it was opened over
        Painting,   // the paint screen, with the picture set up again from its saved state
    };

    explicit PanelScreen(Back back)
        : TouchButtons(BackKey::WhileNoDialog, ClickSound::ButtonNames), m_back(back) {}

    ScreensControl* screenControl = nullptr;
    PaintControlLogic* paintControl = nullptr;

    void ClickOn(const std::string& boxName) override;

protected:
    void back_action() override;

private:
    Back m_back;
};

} // namespace app
