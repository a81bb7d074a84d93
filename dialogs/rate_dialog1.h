#pragma once

// The first rating question: how does the user like the app? The happy answer leads on to the
// rate dialog (dialog 4); the others, and the close button, only close. Every showing and
// answer is reported as a usage event. The main scene offers it nowhere.

#include "dialogs/dialog_component.h"

namespace app {

class RateDialog1 : public DialogComponent {
public:
    RateDialog1() : DialogComponent(ClickSound::ButtonNames) {}
    void ClickOn(const std::string& boxName) override;

protected:
    void back_action() override;
    void shown() override;
};

} // namespace app
