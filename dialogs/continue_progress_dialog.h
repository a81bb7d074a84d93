#pragma once

// Dialog 9: the picture the user opened has saved progress; continue it, start it over, or go
// back to the library. It plays no click sound.

#include "dialogs/dialog_component.h"
#include "host/handle.h"

namespace app {

class ProgressChoiceLink;
class ScreensControl;

class ContinueProgressDialog : public DialogComponent {
public:
    ScreensControl* screenCon = nullptr;
    // The library is freed while a picture is painted, and this dialog can still be up then
    // (a picture opened from outside the library while it asked), so it holds a handle.
    host::Handle<ProgressChoiceLink> libraryScreen;

    ContinueProgressDialog() : DialogComponent(ClickSound::Never) {}
    void ClickOn(const std::string& boxName) override;

protected:
    void back_action() override;
    void hidden() override;

private:
    void show_library();
};

} // namespace app
