// The shade slider panel driven alone: a panel, a footer and a scroller, moved frame by frame.

#include "paint_screen/shade_panel.h"
#include "part_tree.h"

#include <gtest/gtest.h>

namespace {

using app::ShadePanel;
using app::SwipesAllowed;

constexpr float k_frame = 1.0f / 60;

// The nodes start in the lowered position with the scroller hidden, so a test that finds them
// elsewhere knows the panel moved them. Movement happens only through step(): raise() and lower()
// start it, and run_until_settled() drives it to its end.
class ShadePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Node& root = m_tree.root();
        m_panel = &root.add_child("panel");
        m_panel->local_position = {0, ShadePanel::k_panel_down, 0};
        m_footer = &root.add_child("footer");
        m_footer->local_position = {0, ShadePanel::k_footer_down, 0};
        m_scroller = &m_panel->add_child("scroller");
        m_scroller->set_active(false);
        m_shade.attach(*m_panel, *m_footer, *m_scroller);
    }

    // Steps until a step lets swipes through again; the frames taken and what it allowed.
    std::pair<int, SwipesAllowed> run_until_settled() {
        for (int frame = 1; frame < 1000; ++frame) {
            const std::optional<SwipesAllowed> allowed = m_shade.step(k_frame);
            // This is an EXPECT because the fatal ASSERT macros cannot be used in a function that
            // returns a value.
            EXPECT_TRUE(allowed) << "a movement runs: every frame says what it allows";
            // While the panel moves, both permissions are false; the first step to grant either
            // one marks the end of the movement.
            if (allowed && (allowed->sideways || allowed->vertical)) {
                return {frame, *allowed};
            }
        }
        // A count of 1000 means the movement never settled, and the callers' check for fewer than
        // 1000 frames then fails.
        return {1000, {false, false}};
    }

    app_test::PartTree m_tree;
    ShadePanel m_shade;
    host::Node* m_panel = nullptr;
    host::Node* m_footer = nullptr;
    host::Node* m_scroller = nullptr;
};

TEST_F(ShadePanelTest, AtRestItMovesNothingAndAllowsNothingNew) {
    // The step returns an optional, and this tests whether it holds a value. Empty means no change
    // to what is allowed, unlike a value with both permissions false, which holds swipes back.
    EXPECT_FALSE(m_shade.step(k_frame));
    EXPECT_FALSE(m_shade.raised());
    EXPECT_FALSE(m_shade.drop()) << "only a panel that has come up is dropped";
    EXPECT_FLOAT_EQ(m_panel->local_position.y, ShadePanel::k_panel_down);
}

TEST_F(ShadePanelTest, RisingHoldsEverySwipeBackThenLetsOnlyVerticalOnesThrough) {
    m_shade.raise();
    EXPECT_TRUE(m_shade.raised()) << "rising counts as raised at once";
    const auto [frames, allowed] = run_until_settled();
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 1000);
    EXPECT_FALSE(allowed.sideways);
    EXPECT_TRUE(allowed.vertical);
    EXPECT_TRUE(m_shade.up());
    EXPECT_FALSE(m_shade.rising());
    EXPECT_TRUE(m_scroller->active_self()) << "the scroller shows once the panel is up";
    EXPECT_NEAR(m_panel->local_position.y, ShadePanel::k_panel_up, 0.011f);
    // The footer gets a wider tolerance than the panel, as it may be further from its goal when
    // the movement ends.
    EXPECT_NEAR(m_footer->local_position.y, ShadePanel::k_footer_up, 0.05f);
    EXPECT_FALSE(m_shade.step(k_frame)) << "nothing runs once it is up";
}

TEST_F(ShadePanelTest, LoweringBringsItDownAndGivesEverySwipeBack) {
    // The panel has to be fully up first, so that lowering covers the whole way and starts from
    // sideways swipes being held back.
    m_shade.raise();
    (void)run_until_settled();
    m_shade.lower();
    EXPECT_FALSE(m_shade.raised()) << "on its way down it no longer counts as raised";
    const auto [frames, allowed] = run_until_settled();
    EXPECT_LT(frames, 1000);
    EXPECT_TRUE(allowed.sideways);
    EXPECT_TRUE(allowed.vertical);
    EXPECT_FALSE(m_shade.up());
    EXPECT_FALSE(m_shade.lowering());
    EXPECT_NEAR(m_panel->local_position.y, ShadePanel::k_panel_down, 0.011f);
}

TEST_F(ShadePanelTest, APanelThatCameUpIsDroppedAtOnce) {
    m_shade.raise();
    (void)run_until_settled();
    EXPECT_TRUE(m_shade.drop());
    // No step() runs after the drop and the comparison is not a loose one, so the nodes must have
    // been placed outright rather than eased.
    EXPECT_FLOAT_EQ(m_panel->world_position().y, ShadePanel::k_panel_down);
    EXPECT_FLOAT_EQ(m_footer->world_position().y, ShadePanel::k_footer_down);
    EXPECT_TRUE(m_shade.up()) << "dropping leaves the flag as it was";
}

TEST_F(ShadePanelTest, TheKnobAndItsMagnifierGoBackToTheMiddle) {
    host::Node& knob = m_panel->add_child("knob");
    host::Node& magnifier = m_panel->add_child("magnifier");
    // Both start off centre, on opposite sides, with a height of their own; centring may change x
    // but must leave the knob's y.
    knob.local_position = {1.5f, 0.2f, 0};
    magnifier.local_position = {-0.7f, 0.55f, 0};
    m_shade.attach_knob(&knob, &magnifier);
    m_shade.centre_knob();
    EXPECT_FLOAT_EQ(knob.local_position.x, 0);
    EXPECT_FLOAT_EQ(knob.local_position.y, 0.2f);
    EXPECT_FLOAT_EQ(magnifier.local_position.x, 0);
}

} // namespace
