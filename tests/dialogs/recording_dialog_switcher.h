#pragma once

// A dialog switcher that only records what the dialogs ask of it ("open 8", "close all").

#include "screens/touch_buttons.h"

#include <string>
#include <vector>

namespace dialogs_test {

class RecordingDialogSwitcher : public app::DialogSwitcherLink {
public:
    std::vector<std::string> calls;
    void EnableDialog(int arg) override { calls.push_back("open " + std::to_string(arg)); }
    void TurnOffAllDialogs() override { calls.push_back("close all"); }
};

} // namespace dialogs_test
