// The pens of the standard and the shades palettes driven alone: a few pens on a small tree.

#include "paint_screen/palette_looks.h"
#include "paint_screen/pen_set.h"
#include "part_tree.h"

#include <gtest/gtest.h>

namespace {

// Pens are told apart by their index in the lists, and the colour lists run parallel to them from
// index 0.
class PenSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 25 standard nodes: 5 pens, then 20 memory slots; 3 shades pens.
        for (int i = 0; i < 25; ++i) {
            m_pens.standard_pens().push_back(
                &app_test::PartTree::add_pen(m_tree.root(), "Pen" + std::to_string(i)));
        }
        for (int i = 0; i < 3; ++i) {
            m_pens.shade_pens().push_back(
                &app_test::PartTree::add_pen(m_tree.root(), "Shade" + std::to_string(i)));
        }
        // There are five colours for 25 nodes, so nodes 5 to 24 have no entry here.
        m_pens.standard_colors() = {{250, 0, 0, 255},
                                    {0, 250, 0, 255},
                                    {0, 0, 250, 255},
                                    {240, 240, 0, 255},
                                    {10, 10, 10, 255}};
        m_pens.shade_colors() = {{200, 30, 30, 255}, {30, 30, 200, 255}, {20, 20, 20, 255}};
    }

    app_test::PartTree m_tree;
    app::PenSet m_pens;
};

TEST_F(PenSetTest, TintingLeavesTheMemorySlotsAlone) {
    // The grey is put on slot 7 beforehand so that a tint() reaching past the pens would show.
    app::tint_slot(*m_pens.standard_pens()[7], {0.5f, 0.5f, 0.5f, 1});
    m_pens.tint();
    EXPECT_EQ(host::to_color32(app::slot_tint(*m_pens.standard_pens()[2])),
              (host::Color32{0, 0, 250, 255}));
    EXPECT_EQ(host::to_color32(app::slot_tint(*m_pens.shade_pens()[1])),
              (host::Color32{30, 30, 200, 255}));
    EXPECT_FLOAT_EQ(app::slot_tint(*m_pens.standard_pens()[7]).r, 0.5f) << "a memory slot";
}

TEST_F(PenSetTest, ThePenLastChosenIsStoodInForByTheNearestShade) {
    struct Case {
        int last_open;
        int shade;
    };
    // Row 1 shows that the number wins over the colour: standard pen 1 is green and shade 1 blue,
    // though near black would be closer. For yellow the squared RGB distances to the three shades
    // are 46600, 128200 and 97200, so red is taken.
    const Case cases[] = {
        {1, 1}, // within the shades palette: the same number
        {3, 0}, // yellow: the red shade is nearest
        {4, 2}, // near black
        {9, 0}, // past both palettes
        {-1, 0},
    };
    for (const Case& c : cases) {
        m_pens.last_open() = c.last_open;
        EXPECT_EQ(m_pens.shade_pen(), c.shade) << c.last_open;
    }
}

// The first argument picks the palette, false for standard and true for shades. Index -1 clears
// the selection of that palette alone, which is why both are selected first.
TEST_F(PenSetTest, SelectingShowsOnePenOfOnePalette) {
    m_pens.select(false, 2);
    m_pens.select(true, 1);
    EXPECT_TRUE(app::pen_selected(*m_pens.standard_pens()[2]));
    EXPECT_TRUE(app::pen_selected(*m_pens.shade_pens()[1]));
    m_pens.select(false, -1);
    EXPECT_FALSE(app::pen_selected(*m_pens.standard_pens()[2]));
    EXPECT_TRUE(app::pen_selected(*m_pens.shade_pens()[1])) << "the other palette is left";
}

} // namespace
