#pragma once

// The app with a screen that the settings dialog opens over another (the language and about
// screens), opened with the screen switcher over the library or my works.

#include "dialogs/dialogs_control.h"
#include "paint_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace app_test {

class SettingsPageApp : public PaintApp {
protected:
    // Launches unless launched, lands in the library, goes to screen `below` and shows screen
    // `page` over it.
    void open_over(int page, int below = 0) {
        if (!m_launch) {
            launch();
        }
        wait(0.3);
        ASSERT_EQ(switcher().shown_screen(), 0);
        switcher().EnableScreen(below);
        switcher().EnableScreen(page);
        frames(1);
    }
    // A fixed label of a screen (shown or not).
    [[nodiscard]] host::TextLabel& label(const std::string& screen, const std::string& name) {
        host::Node* node = world().find_any(screen)->find_in_children(name);
        EXPECT_NE(node, nullptr) << screen << " " << name;
        return *node->get_component<host::TextLabel>();
    }
    [[nodiscard]] int dialog() {
        return world()
            .find_any("DialogsControl")
            ->get_component<app::DialogsControl>()
            ->shown_dialog();
    }
    // What the platform heard from `from` on, without the sounds.
    [[nodiscard]] std::vector<std::string> calls_since(std::size_t from) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < m_platform->calls.size(); ++i) {
            if (m_platform->calls[i].rfind("audio ", 0) != 0) {
                out.push_back(m_platform->calls[i]);
            }
        }
        return out;
    }
    [[nodiscard]] long clicks() const {
        return std::count(m_platform->calls.begin(), m_platform->calls.end(),
                          "audio play Sounds/0");
    }
    // The back button or the back key, then the screen below with the settings dialog; the
    // back key then closes the dialog and the screen below stays.
    void expect_back_to(int below, bool by_key) {
        if (by_key) {
            input().key_released("back");
            frames(1);
        } else {
            click("BackButton");
        }
        EXPECT_EQ(switcher().shown_screen(), below);
        EXPECT_EQ(dialog(), 1);
        input().key_released("back");
        frames(1);
        EXPECT_EQ(dialog(), -1);
        EXPECT_EQ(switcher().shown_screen(), below);
    }
};

} // namespace app_test
