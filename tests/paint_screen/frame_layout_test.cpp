// The frame layout driven alone: four corners and two header buttons under a parent that is
// itself moved, placed for screens of different widths.

#include "paint_screen/frame_layout.h"
#include "part_tree.h"

#include <gtest/gtest.h>

namespace {

class FrameLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Node& parent = m_tree.root().add_child("paint");
        parent.local_position = {3, 1, 0}; // the nodes are placed in world x all the same
        for (host::Node** n :
             {&m_nodes.top_left, &m_nodes.bottom_left, &m_nodes.top_right, &m_nodes.bottom_right,
              &m_nodes.header_buttons[0], &m_nodes.header_buttons[1]}) {
            *n = &parent.add_child("n");
            (*n)->local_position = {0, 2, 0.5f};
        }
        m_frame.attach(m_nodes);
    }

    app_test::PartTree m_tree;
    app::FrameNodes m_nodes;
    app::FrameLayout m_frame;
};

TEST_F(FrameLayoutTest, CornersOnTheEdgesAndButtonsATenthInside) {
    struct Case {
        float left_edge, right_edge;
        float step; // a tenth of the distance between the lines
    };
    const Case cases[] = {{97.1875f, 102.8125f, 0.5475f}, {96, 104, 0.785f}, {99, 101, 0.185f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right_edge);
        m_frame.set_lines(c.left_edge, c.right_edge);
        m_frame.place(c.left_edge);
        EXPECT_FLOAT_EQ(m_frame.left(), c.left_edge + 0.15f);
        EXPECT_FLOAT_EQ(m_frame.right(), c.right_edge);
        EXPECT_NEAR(m_frame.step(), c.step, 1e-5f);
        EXPECT_FLOAT_EQ(m_nodes.top_left->world_position().x, c.left_edge);
        EXPECT_FLOAT_EQ(m_nodes.bottom_left->world_position().x, c.left_edge);
        EXPECT_FLOAT_EQ(m_nodes.top_right->world_position().x, c.right_edge);
        EXPECT_FLOAT_EQ(m_nodes.bottom_right->world_position().x, c.right_edge);
        EXPECT_NEAR(m_nodes.header_buttons[0]->world_position().x, m_frame.left() + c.step, 1e-4f);
        EXPECT_NEAR(m_nodes.header_buttons[1]->world_position().x, c.right_edge - c.step, 1e-4f);
        EXPECT_FLOAT_EQ(m_nodes.top_left->world_position().y, 3) << "only x is placed";
    }
}

TEST_F(FrameLayoutTest, WithoutTheLeftEdgeTheLeftCornersStay) {
    m_frame.set_lines(96, 104);
    m_frame.place(std::nullopt);
    EXPECT_FLOAT_EQ(m_nodes.top_left->world_position().x, 3);
    EXPECT_FLOAT_EQ(m_nodes.top_right->world_position().x, 104);
}

} // namespace
