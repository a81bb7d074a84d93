#pragma once

// Dialog 2: start the picture being painted over? Yes resets it; No and Close only close.

#include "dialogs/dialog_component.h"
#include "dialogs/paint_screen_link.h"

namespace app {

class AreYouSureDialog : public DialogComponent {
public:
    PaintScreenDialogLink* paintScreen = nullptr;

    AreYouSureDialog() : DialogComponent(ClickSound::ButtonNames) {}
    void ClickOn(const std::string& boxName) override;
};

} // namespace app
