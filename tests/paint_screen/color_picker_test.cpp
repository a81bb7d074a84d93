// The arithmetic of the colour knobs, without a scene: the easing step, the wheel's reach, the
// track clamp, the pixel under a texture coordinate, and the coordinate on a surface.

#include "host/camera.h"
#include "host/renderers.h"
#include "host/world.h"
#include "paint_screen/color_picker.h"
#include "paint_screen/gradient_knob.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

TEST(KnobStep, CoversItsShareOfTheRemainingWayWithTheSpeedClampedToOne) {
    struct Case {
        float position, target, speed, expected;
    };
    const Case cases[] = {
        {0, 10, 0.9f, 9},         // the wheel knob: 90 % of the way
        {100, 102, 0.1f, 100.2f}, // the gradient knob trails
        {-1, 1, 0.5f, 0},         // the shade knob halves the distance
        {3, -5, 0.5f, -1},        // in either direction
        {2, 7, 1.5f, 7},          // a speed above 1 lands on the target
        {2, 7, -0.5f, 2},         // a speed below 0 stays
        {4, 4, 0.9f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.position << " -> " << c.target << " at " << c.speed);
        EXPECT_FLOAT_EQ(app::knob_step(c.position, c.target, c.speed), c.expected);
    }
    // Two steps at 0.9 leave a hundredth of the way.
    EXPECT_FLOAT_EQ(app::knob_step(app::knob_step(0, 1, 0.9f), 1, 0.9f), 0.99f);
}

TEST(WheelReach, DistanceFromTheShiftedCentreAgainstSixTenthsOfTheWheelWidth) {
    const host::Vec3 pocetak{0, 0.7238425f, 0};
    constexpr float k_width = 2;
    struct Case {
        host::Vec3 pointer;
        float distance;
        bool moves;
    };
    const Case cases[] = {
        {{100, 0.7238425f, 0}, 0, true}, // the centre lies at world x 100
        {{100.3f, 1.1238425f, 0}, 0.5f, true},
        {{98.9f, 0.7238425f, 0}, 1.1f, true},   // beyond the wheel's rim, still within reach
        {{100, 1.9238425f, 0}, 1.2f, false},    // 0.6 widths: not closer than the limit
        {{101.3f, 0.7238425f, 0}, 1.3f, false}, // outside
        {{0, 0.7238425f, 0}, 100, false},       // the centre unshifted is far away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pointer.x << ", " << c.pointer.y);
        const float d = app::wheel_distance(pocetak, c.pointer);
        EXPECT_NEAR(d, c.distance, 1e-5f);
        EXPECT_EQ(app::within_wheel(d, k_width), c.moves);
    }
    // The limit is taken in double precision: in float arithmetic this distance would lie
    // within 0.6 widths.
    EXPECT_FALSE(app::within_wheel(0.375000179f, 0.625000298f));
    EXPECT_TRUE(app::within_wheel(std::nextafter(0.375000179f, 0.0f), 0.625000298f));
}

TEST(WheelSample, OnlyThePaintedDiscCounts) {
    EXPECT_TRUE(app::on_painted_wheel({1, 0, 0, 1}));
    EXPECT_TRUE(app::on_painted_wheel({1, 0, 0, 0.11f}));
    EXPECT_FALSE(app::on_painted_wheel({1, 0, 0, 0.1f}));
    EXPECT_FALSE(app::on_painted_wheel({0, 0, 0, 0}));
}

TEST(TrackTarget, PointerOnTheTrackOrTheEndItWentPast) {
    struct Case {
        float pointer;
        float x;
        bool inside;
    };
    const Case cases[] = {
        {100, 100, true},       {98.9f, 98.9f, true}, // the left end itself is on the track
        {98.5f, 98.9f, false},                        // past the left end
        {101.1f, 101.1f, true}, {103, 101.1f, false}, // past the right end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        const app::TrackTarget t = app::track_target(c.pointer, 98.9f, 101.1f);
        EXPECT_FLOAT_EQ(t.x, c.x);
        EXPECT_EQ(t.inside, c.inside);
    }
}

TEST(SamplePixel, FloorOfTheCoordinateTimesTheSizeKeptInsideTheTexture) {
    struct Case {
        host::Vec2 uv;
        int width, height;
        int x, y;
        bool clamped;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{0, 0}, 512, 512, 0, 0, false},
        {{0.5f, 0.5f}, 512, 512, 256, 256, false},
        {{0.25f, 0.75f}, 1024, 1024, 256, 768, false},
        {{0.9999f, 0.0001f}, 1024, 1024, 1023, 0, false},
        {{0.3f, 0.6f}, 10, 20, 3, 12, false},
        {{1, 1}, 512, 512, 511, 511, true}, // the far edge names a pixel past the last
        {{-0.2f, 0.5f}, 512, 512, 0, 256, true},
        {{nan, 1.5f}, 512, 512, 0, 511, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.uv.x << ", " << c.uv.y);
        const app::TexturePixel p = app::sample_pixel(c.uv, c.width, c.height);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.clamped, c.clamped);
    }
}

// A camera like the interface camera (x 100, looking along +z from -10) over a 100 x 200
// screen, and a surface of 1 x 0.5 in a holder scaled by two, centred at (101, 0.5).
class SurfaceCoordinate : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<host::World>(host::Services{}, 100, 200);
        world->register_scene("test", [this](host::World&, host::Node& root) {
            host::Node& cam = root.add_child("cam");
            cam.local_position = {100, 0, -10};
            camera = &cam.add_component<host::Camera>();
            host::Node& holder = root.add_child("holder");
            holder.local_position = {100, 0, 0};
            holder.local_scale = {2, 2, 1};
            surface = &holder.add_child("surface");
            surface->local_position = {0.5f, 0.25f, 0};
            surface->add_component<host::BoxCollider>().size = {1, 0.5f, 0};
        });
        world->start("test");
    }
    host::Vec2 screen(float x, float y) {
        const host::Vec3 s = camera->world_to_screen({x, y, 0});
        return {s.x, s.y};
    }

    std::unique_ptr<host::World> world;
    host::Camera* camera = nullptr;
    host::Node* surface = nullptr;
};

TEST_F(SurfaceCoordinate, MeasuredFromTheBottomLeftOfTheSurfaceItself) {
    struct Case {
        host::Vec2 at;
        float u, v;
    };
    const Case cases[] = {
        {{101, 0.5f}, 0.5f, 0.5f},
        {{100.5f, 0.25f}, 0.25f, 0.25f},
        {{101.75f, 0.9f}, 0.875f, 0.9f},
        {{100, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
        const auto uv = app::surface_coordinate(*camera, screen(c.at.x, c.at.y), *surface, 100);
        ASSERT_TRUE(uv.has_value());
        EXPECT_NEAR(uv->x, c.u, 1e-4f);
        EXPECT_NEAR(uv->y, c.v, 1e-4f);
    }
}

TEST_F(SurfaceCoordinate, NothingOffTheSurfaceBeyondTheReachOrBehindTheCamera) {
    EXPECT_FALSE(app::surface_coordinate(*camera, screen(99.9f, 0.5f), *surface, 100));
    EXPECT_FALSE(app::surface_coordinate(*camera, screen(101, 1.1f), *surface, 100));
    EXPECT_FALSE(app::surface_coordinate(*camera, screen(101, 0.5f), *surface, 5));
    surface->local_position.z = -20;
    EXPECT_FALSE(app::surface_coordinate(*camera, screen(101, 0.5f), *surface, 100));
    surface->local_position.z = 0;
    surface->set_active(false);
    EXPECT_FALSE(app::surface_coordinate(*camera, screen(101, 0.5f), *surface, 100));
}

} // namespace
