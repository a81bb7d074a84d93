#pragma once

// The shade slider panel: it rests below the screen and rises over the pens (a swipe up), and
// goes down again (a swipe down or its arrow button), easing a little each frame; the footer
// under the palette moves with it, and the scroller shows once the panel is fully up. While
// it moves, no swipe is taken; once up, only vertical swipes are. The panel also carries the
// shade knob and its magnifier, which go back to the middle of the bar when a pen is chosen.

#include <optional>

namespace host {
class Node;
}

namespace app {

// Which swipes the panel lets through after a frame in which it moved.
struct SwipesAllowed {
    bool sideways;
    bool vertical;
};

class ShadePanel {
public:
    // Local y of the panel and the footer, down and up.
    static constexpr float k_panel_down = -5.5f;
    static constexpr float k_panel_up = -3.8f;
    static constexpr float k_footer_down = -0.68f;
    static constexpr float k_footer_up = -3.26f;

    // The nodes the scene built.
    void attach(host::Node& panel, host::Node& footer, host::Node& scroller);
    void attach_knob(host::Node* knob, host::Node* magnifier);

    // Starts the panel's way down, or up.
    void lower() { m_lowering = true; }
    void raise() { m_raising = true; }
    // Up or rising: neither down nor on its way down.
    [[nodiscard]] bool raised() const;
    // One frame's step of the movements that run; the swipes allowed when one ran.
    std::optional<SwipesAllowed> step(float frame_time);
    // Puts the panel and the footer down at once when the panel has come up; whether it had.
    bool drop();
    // The shade knob and its magnifier back to the middle of the bar.
    void centre_knob();

    [[nodiscard]] host::Node* panel() const { return m_panel; }
    [[nodiscard]] host::Node* knob() const { return m_knob; }
    [[nodiscard]] host::Node* magnifier() const { return m_magnifier; }
    [[nodiscard]] bool lowering() const { return m_lowering; }
    [[nodiscard]] bool rising() const { return m_raising; }
    // The panel has come fully up (and not yet been lowered all the way).
    [[nodiscard]] bool& up() { return m_up; }

private:
    host::Node* m_panel = nullptr;
    host::Node* m_footer = nullptr;
    host::Node* m_scroller = nullptr;
    host::Node* m_knob = nullptr;
    host::Node* m_magnifier = nullptr;
    bool m_lowering = false;
    bool m_raising = false;
    bool m_up = false;
};

} // namespace app
