#pragma once

// A notice at the bottom of a screen that offers to take back what was just done ("Deleted ·
// UNDO"). It shows for five seconds, fading at the end, and then calls `ended`. Its button is
// an ordinary button of the screen it lies on: a tap on it goes to that screen's click
// dispatcher. The band itself has a collider too, so a tap beside the button never reaches
// what lies under the notice.

#include "host/node.h"

#include <functional>
#include <vector>

namespace host {
class SpriteRenderer;
class TextLabel;
} // namespace host

namespace app {

class UndoNotice : public host::Component {
public:
    static constexpr double k_shown_seconds = 5.0;
    static constexpr double k_fade_seconds = 0.3;

    // Set in the scene: the band that is shown and hidden (a child of this component's node,
    // which stays active; the band starts hidden), its backdrop and its labels, which fade
    // together.
    host::Node* panel = nullptr;
    host::SpriteRenderer* backdrop = nullptr;
    std::vector<host::TextLabel*> labels;

    // Called when the notice has run its time (not when it is hidden).
    std::function<void()> ended;

    // Shows the notice, or starts its time again when it is already shown.
    void show();
    // Hides the notice at once, without calling `ended`.
    void hide();
    [[nodiscard]] bool showing() const;

private:
    host::Routine count_down();
    void set_opacity(float opacity);

    float m_backdrop_alpha = 1;
    std::vector<float> m_label_alpha;
};

} // namespace app
