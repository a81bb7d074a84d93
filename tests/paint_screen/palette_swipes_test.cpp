// The gesture over the palette driven alone: a camera and a palette area on a small tree, on
// a phone-sized screen.

#include "host/camera.h"
#include "paint_screen/palette_swipes.h"
#include "part_tree.h"

#include <gtest/gtest.h>

namespace {

using app::Swipe;

// The tests press and release at chosen points and read back what the gesture kept. Presses on the
// area are given in world units and turned into screen points by the camera; releases are given
// straight in pixels of the 1080 x 1920 screen.
class PaletteSwipesTest : public ::testing::Test {
protected:
    PaletteSwipesTest()
        : m_tree([this](host::Node& root) {
              host::Node& cam = root.add_child("cam");
              cam.local_position = {100, 0, -10};
              m_camera = &cam.add_component<host::Camera>();
              m_area = &root.add_child("area");
              m_area->local_position = {100, -4, 1};
              // Centred on its node, the box spans x 97.2 to 102.8 and y -5.2 to -2.8, so the
              // press at (102.7, -3) falls just inside a corner.
              m_area->add_component<host::BoxCollider>().size = {5.6f, 2.4f, 0};
          }) {
        m_swipes.attach(m_area);
        m_swipes.set_screen(1080, 1920);
    }

    // Going through the camera keeps the rows in world units, whatever its projection.
    host::Vec2 at(float x, float y) const {
        const host::Vec3 s = m_camera->world_to_screen({x, y, 0});
        return {s.x, s.y};
    }

    // These two must stay above m_tree: its constructor runs the lambda that sets them, and
    // declared below it their nullptr initialisers would run afterwards and wipe the pointers.
    host::Camera* m_camera = nullptr;
    host::Node* m_area = nullptr;
    app_test::PartTree m_tree;
    app::PaletteSwipes m_swipes;
};

TEST_F(PaletteSwipesTest, APressCountsOnTheAreaOnlyWhenItCanStartASwipe) {
    struct Case {
        float x, y;
        bool with_camera, can_swipe;
        bool on_area;
    };
    const Case cases[] = {
        {100, -4, true, true, true},   {102.7f, -3, true, true, true},
        {100, 0, true, true, false},   // above the palette
        {100, -4, false, true, false}, // no camera to test with
        {100, -4, true, false, false}, // a dialog is up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.x << "," << c.y << " " << c.with_camera << c.can_swipe);
        const host::Vec2 p = at(c.x, c.y);
        m_swipes.press(p, c.with_camera ? m_camera : nullptr, c.can_swipe);
        EXPECT_EQ(m_swipes.press_on_area(), c.on_area);
        EXPECT_FLOAT_EQ(m_swipes.start().x, p.x) << "the press point is kept all the same";
    }
    // Camera and swipe permission are both given here, so only the hidden area can turn the press
    // down.
    m_area->set_active(false);
    m_swipes.press(at(100, -4), m_camera, true);
    EXPECT_FALSE(m_swipes.press_on_area()) << "a hidden area takes no press";
}

TEST_F(PaletteSwipesTest, AReleaseIsClassifiedOnTheScreensSizeWithTheSwipesOn) {
    struct Case {
        host::Vec2 release;
        bool sideways_on, vertical_on;
        Swipe swipe;
    };
    // Measured from the press at (500, 900), with y growing upwards: (200, 900) is 300 to the left
    // and (500, 800) is 100 down. With its kind switched off, a movement gives None.
    const Case cases[] = {
        {{200, 900}, true, true, Swipe::Left},   {{200, 900}, false, true, Swipe::None},
        {{500, 800}, true, true, Swipe::Down},   {{500, 800}, true, false, Swipe::None},
        {{800, 900}, true, false, Swipe::Right}, {{500, 1000}, false, true, Swipe::Up},
    };
    EXPECT_TRUE(m_swipes.sideways_on()) << "both kinds are on at first";
    EXPECT_TRUE(m_swipes.vertical_on());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.release.x << "," << c.release.y);
        m_swipes.press({500, 900}, m_camera, true);
        m_swipes.sideways_on() = c.sideways_on;
        m_swipes.vertical_on() = c.vertical_on;
        EXPECT_EQ(m_swipes.release(c.release), c.swipe);
        EXPECT_FLOAT_EQ(m_swipes.end().x, c.release.x);
    }
    // The last row left sideways swipes off, yet 300 pixels to the left still does not count as a
    // tap; 10 across and 5 up does.
    EXPECT_FALSE(m_swipes.still({200, 900})) << "a tap is judged with every swipe on";
    EXPECT_TRUE(m_swipes.still({510, 905}));
}

} // namespace
