#pragma once

// Dialog 7: leave the app? Yes ends the run; No and Close only close. It plays no click sound.

#include "dialogs/dialog_component.h"

namespace app {

class QuitDialog : public DialogComponent {
public:
    QuitDialog() : DialogComponent(ClickSound::Never) {}
    void ClickOn(const std::string& boxName) override;
};

} // namespace app
