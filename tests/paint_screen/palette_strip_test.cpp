// One palette strip driven alone over a small tree: a holder, a slider and four pages 7 apart.

#include "host/node.h"
#include "host/world.h"
#include "paint_screen/palette_strip.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Four pages at x 0, 7, 14 and 21 on a slider at the origin; the ring is 28 wide and keeps
// its pages between world x -8 and 15.
class PaletteStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_world = std::make_unique<host::World>(host::Services{});
        // The callback builds the nodes when start() runs the scene, so the pointers and the
        // strip's attachment are there only after that call. The world owns the nodes; the fixture
        // just points at them.
        m_world->register_scene("strip", [this](host::World&, host::Node& root) {
            m_holder = &root.add_child("holder");
            m_slider = &m_holder->add_child("slider");
            std::vector<host::Node*> pages;
            for (int p = 0; p < 4; ++p) {
                host::Node& page = m_slider->add_child("page" + std::to_string(p));
                page.local_position = {7.0f * static_cast<float>(p), 0, 0};
                pages.push_back(&page);
            }
            m_strip.attach(*m_holder, *m_slider, pages);
        });
        m_world->start("strip");
    }

    std::unique_ptr<host::World> m_world;
    // Ring width, then the window's lower and upper edge. The width is page count times spacing, 4
    // * 7 = 28, so a page sent round lands one spacing beyond the last one.
    app::PaletteStrip m_strip{{28, -8, 15}};
    host::Node* m_holder = nullptr;
    host::Node* m_slider = nullptr;
};

TEST_F(PaletteStripTest, StepsMoveTheRestByAPageAndWrapTheCounter) {
    struct Case {
        const char* steps; // n: next, p: previous
        int counter;
        float rest;
    };
    // The counter wraps at four pages while the rest position runs on. For "nnnnnp", five steps on
    // give counter 1 and rest -35, and the step back gives 0 and -28.
    const Case cases[] = {
        {"n", 1, -7},  {"nnn", 3, -21}, {"nnnn", 0, -28},   {"p", 3, 7},
        {"pp", 2, 14}, {"np", 0, 0},    {"nnnnnp", 0, -28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // Without this the counter and rest of the row before would carry into the next one.
        m_strip.reset();
        for (const char* s = c.steps; *s; ++s) {
            if (*s == 'n') {
                m_strip.next();
            } else {
                m_strip.previous();
            }
        }
        EXPECT_EQ(m_strip.counter(), c.counter);
        EXPECT_FLOAT_EQ(m_strip.rest(), c.rest);
    }
}

TEST_F(PaletteStripTest, TheSliderEasesToItsRestAndStopsThere) {
    m_strip.next();
    EXPECT_FLOAT_EQ(m_slider->local_position.x, 0) << "a step moves only the rest position";
    int frames = 0;
    // ease() answers true while the slider is still moving; the frame limit keeps a strip that
    // never settles from hanging the test.
    while (m_strip.ease(1.0f / 60) && frames < 1000) {
        ++frames;
    }
    EXPECT_GT(frames, 10) << "the strip eases, it does not jump";
    EXPECT_LT(frames, 1000);
    EXPECT_NEAR(m_slider->local_position.x, -7, 0.01f);
}

TEST_F(PaletteStripTest, PagesLeavingTheWindowGoToTheOtherEnd) {
    struct Case {
        float slider_x;
        float pages[4]; // local x after the wrap
    };
    // World x is the slider's x plus the page's local x. With the slider at -14 the pages stand at
    // -14, -7, 0 and 7; page 0 gains 28 and comes to world 14, just inside the upper edge.
    const Case cases[] = {
        {0, {0, 7, 14, -7}},    // page 3 at world 21 lies past 15: back by the ring's width
        {-14, {28, 7, 14, 21}}, // page 0 at world -14 lies below -8: on by the ring's width
        {-7, {0, 7, 14, 21}},   // all within the window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider_x);
        // The wrap of the row before may have moved a page, so the pages go back to their starting
        // places first.
        for (int p = 0; p < 4; ++p) {
            m_strip.pages()[static_cast<std::size_t>(p)]->local_position.x =
                7.0f * static_cast<float>(p);
        }
        m_slider->local_position.x = c.slider_x;
        m_strip.wrap();
        for (int p = 0; p < 4; ++p) {
            EXPECT_FLOAT_EQ(m_strip.pages()[static_cast<std::size_t>(p)]->local_position.x,
                            c.pages[p])
                << p;
        }
    }
}

// The step leaves counter 1 and rest -7, and the jump must change neither. It wraps by itself:
// page 0 goes to 28 with no call to wrap().
TEST_F(PaletteStripTest, AJumpPlacesTheSliderAndWrapsButKeepsThePage) {
    m_strip.next();
    m_strip.jump_to({-14, 2, 0});
    EXPECT_FLOAT_EQ(m_slider->local_position.x, -14);
    EXPECT_FLOAT_EQ(m_slider->local_position.y, 2);
    EXPECT_FLOAT_EQ(m_strip.pages()[0]->local_position.x, 28);
    EXPECT_EQ(m_strip.counter(), 1);
    EXPECT_FLOAT_EQ(m_strip.rest(), -7);
}

TEST_F(PaletteStripTest, ShowingTogglesTheHolder) {
    m_strip.show(false);
    EXPECT_FALSE(m_holder->active_self());
    m_strip.show(true);
    EXPECT_TRUE(m_holder->active_self());
}

// This strip is never attached. Stepping still moves the rest position, which needs no nodes,
// while the other calls must cope with having nothing to move.
TEST(PaletteStripAloneTest, WithoutNodesNothingMoves) {
    app::PaletteStrip strip{{28, -8, 15}};
    strip.next();
    EXPECT_FALSE(strip.ease(1.0f / 60));
    strip.jump_to({1, 1, 1});
    strip.show(true);
    strip.wrap();
    EXPECT_FLOAT_EQ(strip.rest(), -7);
}

} // namespace
