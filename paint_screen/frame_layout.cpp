/*
 * Works in two steps: the lines are set from the screen's edges first, then the nodes are placed
 * from them. Only x changes, and missing nodes are skipped.
 */
#include "paint_screen/frame_layout.h"

#include "host/node.h"

namespace app {
namespace {

void place_x(host::Node* n, float x) {
    if (n) {
        host::Vec3 p = n->world_position();
        p.x = x;
        n->set_world_position(p);
    }
}

} // namespace

void FrameLayout::set_lines(float left_edge, float right_edge) {
    m_left = left_edge + k_left_inset;
    m_right = right_edge;
}

void FrameLayout::place(std::optional<float> left_edge) {
    if (left_edge) {
        place_x(m_nodes.top_left, *left_edge);
        place_x(m_nodes.bottom_left, *left_edge);
    }
    place_x(m_nodes.bottom_right, m_right);
    place_x(m_nodes.top_right, m_right);
    // Edges at -5 and 5 give lines at -4.85 and 5, a step of 0.985 and buttons at -3.865 and
    // 4.015.
    m_step = (m_right - m_left) / 10;
    place_x(m_nodes.header_buttons[0], m_left + m_step);
    place_x(m_nodes.header_buttons[1], m_right - m_step);
}

} // namespace app
