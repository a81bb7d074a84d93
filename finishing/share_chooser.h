#pragma once

// The app's own "open with" chooser, for a desktop without a share sheet of its own: a panel
// over the share screen listing the installed apps that open the picture, by name. A tap on
// one opens the picture in it; cancel, a tap beside the panel or the back key closes it. When
// no app opens pictures it says so and offers to show the picture in its folder.

#include "screens/touch_buttons.h"
#include "shell/communication.h"

#include <string>
#include <vector>

namespace host {
class TextLabel;
struct ShareTarget;
} // namespace host

namespace app {

class ShareChooser : public TouchButtons, public ShareChooserLink {
public:
    ShareChooser() : TouchButtons(BackKey::WhileNoDialog, ClickSound::ButtonNames) {}

    // Rows "ShareApp-<i>" set by the scene, each with its name label.
    std::vector<host::Node*> rows;
    std::vector<host::TextLabel*> names;
    // Shown when no app opens the picture: the notice and the show-in-folder button.
    host::Node* noApps = nullptr;

    void offer(const std::string& file_path,
               const std::vector<host::ShareTarget>& targets) override;
    void close();
    [[nodiscard]] bool open() const;

    void ClickOn(const std::string& boxName) override;
    void on_created() override;
    void on_destroyed() override;

private:
    std::string m_file;
    std::vector<std::string> m_ids;
};

} // namespace app
