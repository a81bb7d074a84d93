#pragma once

// The dialog switcher: one dialog at a time over the screens, chosen by index, and the shared
// flag `dialogActive` that screens read to stay out of an open dialog's way.
//
// Dialog indexes: 1 settings, 2 start the picture over, 4 rate, 5 low storage, 6 colour
// picker, 7 quit, 8 clear my palette, 9 continue or start over. The scene gives `dialogs` a
// node at each index (empty entries elsewhere).

#include "host/node.h"
#include "screens/touch_buttons.h"
#include "session/app_statics.h"

#include <vector>

namespace app {

class DialogsControl : public host::Component,
                       public DialogsControlStatics,
                       public DialogSwitcherLink {
public:
    std::vector<host::Node*> dialogs;
    // Scroll views of the screens that must not scroll while a dialog is shown; entries may be
    // null.
    std::vector<host::Component*> rectScrol;
    // The last index opened that is below 2 or above 7.
    int lastOpened = 0;

    void EnableDialog(int arg) override;
    void EnableLastDialog();
    void TurnOffAllDialogs() override;
    void LowMemoryDialog();

    // The index of the dialog shown, or -1.
    [[nodiscard]] int shown_dialog() const;

    void on_started() override;

private:
    void hide_all();
    host::Routine clear_dialog_active();
};

} // namespace app
