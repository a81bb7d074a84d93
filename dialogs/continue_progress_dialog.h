#pragma once

// Dialog 9: the picture the user opened has saved progress; continue it, start it over, or go
// back to the library. It plays no click sound.

#include "dialogs/dialog_component.h"

namespace app {

class ProgressChoiceLink;
class ScreensControl;

class ContinueProgressDialog : public DialogComponent {
public:
    ScreensControl* screenCon = nullptr;
    ProgressChoiceLink* libraryScreen = nullptr;

    ContinueProgressDialog() : DialogComponent(ClickSound::Never) {}
    void ClickOn(const std::string& boxName) override;

protected:
    void back_action() override;
    void hidden() override;

private:
    void show_library();
};

} // namespace app
