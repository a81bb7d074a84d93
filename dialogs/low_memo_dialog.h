#pragma once

// Dialog 5: the device is running out of storage. Its OK and close buttons only close it;
// each showing is reported as a usage event.

#include "dialogs/dialog_component.h"

namespace app {

class LowMemoDialog : public DialogComponent {
public:
    LowMemoDialog() : DialogComponent(ClickSound::ButtonNames) {}
    void ClickOn(const std::string& boxName) override;

protected:
    void shown() override;
};

} // namespace app
