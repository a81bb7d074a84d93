// The plain rules of the palette pages: the swipe test with its thresholds, the page ring and
// the numbers in pen names.

#include "host/node.h"
#include "host/world.h"
#include "paint_screen/palette_looks.h"
#include "paint_screen/palette_pages.h"

#include <gtest/gtest.h>

namespace {

using app::Swipe;

TEST(SwipeTest, ThresholdsOnAPhoneScreen) {
    // 1080 x 1920: sideways beyond 216 pixels and within 192 vertically; vertical beyond 76.8.
    struct Case {
        float dx, dy; // release minus press, pixels with y up
        bool allow_sideways, allow_vertical;
        Swipe expected;
    };
    // Cases sit on both sides of each limit, and a value exactly on a limit counts as the far side
    // for steepness but not as a swipe: 216 sideways gives None, 192 vertically gives TooSteep,
    // 76.8 vertically gives None. On this screen the limits come to 0.2 of the width and 0.1 and
    // 0.04 of the height.
    const Case cases[] = {
        {-217, 0, true, true, Swipe::Left},        {-216, 0, true, true, Swipe::None},
        {217, 191, true, true, Swipe::Right},      {217, 192, true, true, Swipe::TooSteep},
        {-300, -200, true, true, Swipe::TooSteep}, // steep is not taken as vertical
        {-300, -200, false, true, Swipe::Down},    // sideways off: the vertical test is made
        {0, -77, true, true, Swipe::Down},         {0, 77, true, true, Swipe::Up},
        {0, 76.8f, true, true, Swipe::None},       {0, 77, true, false, Swipe::None},
        {-217, 0, false, false, Swipe::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        const host::Vec3 press{500, 900, 0};
        const host::Vec3 release{press.x + c.dx, press.y + c.dy, 0};
        EXPECT_EQ(
            app::classify_swipe(press, release, 1080, 1920, c.allow_sideways, c.allow_vertical),
            c.expected);
    }
}

// Ten steps over five pages take the counter round twice to 0, while the rest position moves by -7
// each time to -70. One step back wraps the counter from 0 to 4 and adds 7.
TEST(PageRingTest, StepsWrapTheCounterWhileTheRestKeepsMoving) {
    int counter = 0;
    float rest = 0;
    for (int i = 0; i < 10; ++i) {
        app::step_next(counter, rest, 5);
    }
    EXPECT_EQ(counter, 0);
    EXPECT_FLOAT_EQ(rest, -70);
    app::step_previous(counter, rest, 5);
    EXPECT_EQ(counter, 4);
    EXPECT_FLOAT_EQ(rest, -63);
}

TEST(PageRingTest, PagesOutsideTheWindowMoveToTheOtherEnd) {
    auto world = std::make_unique<host::World>(host::Services{});
    std::vector<host::Node*> pages;
    world->register_scene("test", [&](host::World&, host::Node& root) {
        for (float x : {80.0f, 100.0f, 120.0f, 180.0f}) {
            host::Node& page = root.add_child("page");
            page.local_position = {x, 0, 0};
            pages.push_back(&page);
        }
    });
    world->start("test");
    // The lower bound is tested before the upper, once each. 80 is below 85 and moves to 248,
    // which is above 177 and so returns to 80. 180 moves to 12 and stays there, although that is
    // below 85.
    app::wrap_pages(pages, 85, 177, 168);
    EXPECT_FLOAT_EQ(pages[0]->local_position.x, 80 + 168 - 168) << "below, then above: parked";
    EXPECT_FLOAT_EQ(pages[1]->local_position.x, 100);
    EXPECT_FLOAT_EQ(pages[2]->local_position.x, 120);
    EXPECT_FLOAT_EQ(pages[3]->local_position.x, 12);
}

// -1 stands for no usable number: nothing after the prefix, a character that is not a digit, or a
// value too large for an int.
TEST(PenNameTest, TheNumberAfterTheFirstThreeCharacters) {
    EXPECT_EQ(app::pen_index("Pen0"), 0);
    EXPECT_EQ(app::pen_index("Pen239"), 239);
    EXPECT_EQ(app::pen_index("Pen"), -1);
    EXPECT_EQ(app::pen_index("PenX"), -1);
    EXPECT_EQ(app::pen_index("Pen99999999999999"), -1);
}

} // namespace
