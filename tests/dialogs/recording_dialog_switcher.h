#pragma once

// A dialog switcher that only records what the dialogs ask of it ("open 8", "close all").

#include "screens/navigation.h"

#include <string>
#include <vector>

namespace dialogs_test {

class RecordingDialogSwitcher : public app::NavigationLink {
public:
    std::vector<std::string> calls;
    void show(app::Dialog dialog) override {
        calls.push_back("open " + std::to_string(app::index(dialog)));
    }
    void show(app::Screen screen) override {
        calls.push_back("screen " + std::to_string(app::index(screen)));
    }
    void TurnOffAllDialogs() override { calls.push_back("close all"); }
    void DestroyInActiveScreens() override { calls.push_back("free list screens"); }
};

} // namespace dialogs_test
