#pragma once

// What the confirmation dialogs need of the paint screen, which sits above them.

namespace app {

class PaintScreenDialogLink {
public:
    virtual ~PaintScreenDialogLink() = default;
    // Starts the picture being painted over from its line art.
    virtual void ResetImageFromDialog() = 0;
    // Reads the own palette from the settings store again, and tints its slots.
    virtual void ReadMyColors() = 0;
    virtual void SetUpMyColors() = 0;
};

} // namespace app
