#pragma once

// Dialog 8: clear my palette? Every answer goes back to the settings dialog; Yes first deletes
// the 50 stored own colours and empties the palette on screen.

#include "dialogs/dialog_component.h"
#include "dialogs/paint_screen_link.h"

namespace app {

class AreYouSureDialogResetColors : public DialogComponent {
public:
    PaintScreenDialogLink* paintScreen = nullptr;

    AreYouSureDialogResetColors() : DialogComponent(ClickSound::ButtonNames) {}
    void ClickOn(const std::string& boxName) override;
    void ClearMyPallete();

private:
    void back_to_settings();
};

} // namespace app
