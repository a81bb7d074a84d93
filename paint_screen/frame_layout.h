#pragma once

// The frame around the picture and the palette, fitted to the screen's width: the two layout
// lines (the left one a little inside the screen's left edge, the right one on its right
// edge), the four corner ornaments pinned to the edges and the two top corner buttons a tenth
// of the distance between the lines inside them.

#include <array>
#include <optional>

namespace host {
class Node;
}

namespace app {

struct FrameNodes {
    std::array<host::Node*, 2> header_buttons{}; // left, right
    host::Node* top_left = nullptr;
    host::Node* bottom_left = nullptr;
    host::Node* top_right = nullptr;
    host::Node* bottom_right = nullptr;
};

class FrameLayout {
public:
    static constexpr float k_left_inset = 0.15f;

    void attach(const FrameNodes& nodes) { m_nodes = nodes; }

    // The layout lines from the world x of the screen's two edges.
    void set_lines(float left_edge, float right_edge);
    // Pins the corners to the edges (the left ones only when the left edge is known) and
    // places the header buttons inside the lines.
    void place(std::optional<float> left_edge);

    [[nodiscard]] float left() const { return m_left; }
    [[nodiscard]] float right() const { return m_right; }
    // A tenth of the distance between the lines.
    [[nodiscard]] float step() const { return m_step; }

private:
    FrameNodes m_nodes;
    float m_left = 0;
    float m_right = 0;
    float m_step = 0;
};

} // namespace app
