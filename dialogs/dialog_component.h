#pragma once

// What every dialog shares: it keeps `dialogActive` true while its node is shown, follows the
// touch-button pattern, and closes with the back key unless it says otherwise.
//
// PlainDialog is a dialog whose buttons only close it (the panels whose contents come later).

#include "screens/touch_buttons.h"

namespace app {

class DialogComponent : public TouchButtons {
protected:
    explicit DialogComponent(ClickSound sound) : TouchButtons(BackKey::Always, sound) {}

    void back_action() override;
    void shown() override;
    void hidden() override;
    // Closes every dialog; logs when the scene gave no dialog switcher.
    void close_all();
};

class PlainDialog : public DialogComponent {
public:
    PlainDialog() : DialogComponent(ClickSound::ButtonNames) {}
    void ClickOn(const std::string& boxName) override;
};

} // namespace app
