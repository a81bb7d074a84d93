/*
 * Eases the shade panel and its footer between their down and up heights: raise() and lower() only
 * set a flag, and step(), called once a frame, moves the nodes, clears the flag on arrival and
 * reports which swipes are allowed.
 */
#include "paint_screen/shade_panel.h"

#include "host/node.h"
#include "paint_screen/palette_pages.h"

#include <utility>

namespace app {
namespace {

// Within a hundredth of the way's end the panel counts as there.
constexpr float k_down_edge = -5.49f;
constexpr float k_up_edge = -3.81f;

} // namespace

void ShadePanel::attach(host::Node& panel, host::Node& footer, host::Node& scroller) {
    m_panel = &panel;
    m_footer = &footer;
    m_scroller = &scroller;
}

void ShadePanel::attach_knob(host::Node* knob, host::Node* magnifier) {
    m_knob = knob;
    m_magnifier = magnifier;
}

// A running movement decides before the position does: rising counts as raised from its first
// frame, lowering as not raised although the panel is still above its rest.
bool ShadePanel::raised() const {
    if (m_raising) {
        return true;
    }
    return !m_lowering && m_panel && m_panel->local_position.y > k_down_edge;
}

std::optional<SwipesAllowed> ShadePanel::step(float frame_time) {
    const float t = ease_factor(frame_time);
    // Covers the share t of the way left: from -5.5 to -3.8 with t 0.25, y becomes -5.075. The
    // steps shrink as the end nears, hence the edges above.
    auto towards_y = [t](host::Node* node, float y) {
        if (node) {
            host::Vec3& p = node->local_position;
            p.y = p.y + (y - p.y) * t;
        }
    };
    std::optional<SwipesAllowed> allowed;
    if (m_lowering) {
        towards_y(m_panel, k_panel_down);
        towards_y(m_footer, k_footer_down);
        // A missing panel counts as arrived, so the movement ends at once.
        if (m_panel && m_panel->local_position.y > k_down_edge) {
            allowed = SwipesAllowed{false, false};
        } else {
            m_lowering = false;
            m_up = false;
            allowed = SwipesAllowed{true, true};
        }
    }
    if (m_raising) {
        towards_y(m_panel, k_panel_up);
        towards_y(m_footer, k_footer_up);
        const bool still_rising = m_panel && m_panel->local_position.y < k_up_edge;
        if (m_scroller) {
            m_scroller->set_active(!still_rising);
        }
        if (still_rising) {
            allowed = SwipesAllowed{false, false};
        } else {
            m_raising = false;
            m_up = true;
            // Sideways swipes stay off until the panel has gone down again.
            allowed = SwipesAllowed{false, true};
        }
    }
    return allowed;
}

bool ShadePanel::drop() {
    // step() sets m_up on arrival, so a panel still on its first way up is left to step().
    if (!m_up) {
        return false;
    }
    for (auto [node, y] : {std::pair{m_panel, k_panel_down}, std::pair{m_footer, k_footer_down}}) {
        if (node) {
            host::Vec3 p = node->world_position();
            node->set_world_position({p.x, y, p.z});
        }
    }
    return true;
}

void ShadePanel::centre_knob() {
    for (host::Node* n : {m_knob, m_magnifier}) {
        if (n) {
            n->local_position.x = 0;
        }
    }
}

} // namespace app
