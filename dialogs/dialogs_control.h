#pragma once

// The dialog switcher: one dialog at a time over the screens, chosen by index, and the shared
// flag `dialogActive` that screens read to stay out of an open dialog's way.
//
// The dialogs and their indexes are the enum `Dialog` of screens/navigation.h. The scene gives
// `dialogs` a node at each index (empty entries elsewhere). The switcher is the whole
// `NavigationLink` of the scene: screens it hands to the screen switcher `screenControl`.

#include "host/node.h"
#include "screens/navigation.h"
#include "screens/touch_buttons.h"
#include "session/app_statics.h"

#include <vector>

namespace app {

class ScreensControl;

class DialogsControl : public host::Component, public DialogsControlStatics, public NavigationLink {
public:
    ScreensControl* screenControl = nullptr;
    std::vector<host::Node*> dialogs;
    // Scroll views of the screens that must not scroll while a dialog is shown; entries may be
    // null.
    std::vector<host::Component*> rectScrol;
    // The last index opened that is below 2 or above 7.
    int lastOpened = 0;

    void EnableDialog(int arg);
    void EnableLastDialog();
    void TurnOffAllDialogs() override;
    void show(Dialog dialog) override { EnableDialog(index(dialog)); }
    // Handed to the screen switcher.
    void show(Screen screen) override;
    void DestroyInActiveScreens() override;
    void LowMemoryDialog();

    // The index of the dialog shown, or -1.
    [[nodiscard]] int shown_dialog() const;

    void on_started() override;

private:
    void hide_all();
    host::Routine clear_dialog_active();
};

} // namespace app
