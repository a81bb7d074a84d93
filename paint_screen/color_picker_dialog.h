#pragma once

// The colour picker dialog (dialog 6): the wheel, the gradient bar and the preview over the
// paint screen. Storing the colour is the paint screen's set-colour command, which reaches the
// paint screen's own dispatcher; this dialog only plays the click sound for buttons and closes
// with its close button or the back key.
//
// The back key first gives way to a pending move to the next picture: when one is asked for,
// the picture is saved and the scene is loaded again instead of closing the dialog.
//
// However it closes, the paint screen hears of it, so that what opening the picker held back
// (sideways swipes over the palette) works again.

#include "dialogs/dialog_component.h"

namespace app {

class PaintScreen;

class ColorPickerDialog : public DialogComponent {
public:
    ColorPickerDialog() : DialogComponent(ClickSound::ButtonNames) {}
    void ClickOn(const std::string& boxName) override;

    // The paint screen the picker is opened over; set in the scene.
    PaintScreen* paintScreen = nullptr;

protected:
    void back_action() override;
    void hidden() override;

private:
    // Closes every dialog and lets the host draw to the screen again.
    void close_picker();
};

} // namespace app
