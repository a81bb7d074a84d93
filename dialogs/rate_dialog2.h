#pragma once

// Dialog 4: would the user rate the app? Yes asks the store for its review prompt and marks
// the question as answered; No and Close only close. While it is shown the picture's camera
// is switched off, and every showing and answer is reported as a usage event.

#include "dialogs/dialog_component.h"

namespace host {
class TextLabel;
}

namespace app {

class RateDialog2 : public DialogComponent {
public:
    // The main camera's node, off while the dialog is shown.
    host::Node* mainCam = nullptr;
    // The question, with the app's name in place of its marker.
    host::TextLabel* rateText = nullptr;

    RateDialog2() : DialogComponent(ClickSound::ButtonNames) {}
    void ClickOn(const std::string& boxName) override;

protected:
    void back_action() override;
    void shown() override;
    void hidden() override;
};

} // namespace app
