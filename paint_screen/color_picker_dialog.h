#pragma once

// The colour picker dialog (dialog 6): the wheel, the gradient bar and the preview over the
// paint screen. Storing the colour is the paint screen's set-colour command, which reaches the
// paint screen's own dispatcher; this dialog only plays the click sound for buttons and closes
// with its close button or the back key.
//
// The back key first gives way to a pending move to the next picture: when one is asked for,
// the scene is loaded again instead of closing the dialog.

#include "dialogs/dialog_component.h"

namespace app {

class ColorPickerDialog : public DialogComponent {
public:
    ColorPickerDialog() : DialogComponent(ClickSound::ButtonNames) {}
    void ClickOn(const std::string& boxName) override;

protected:
    void back_action() override;

private:
    // Closes every dialog and lets the host draw to the screen again.
    void close_picker();
};

} // namespace app
