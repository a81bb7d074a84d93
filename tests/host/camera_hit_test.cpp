/*
 * Checks how an orthographic camera turns pixels into world points and back, which box a ray
 * through a pixel hits, and in what order active cameras are listed. Each test builds its nodes in
 * the callback given to make_world and keeps pointers to those it needs later, so they hold only
 * while that world lives. Two of the hit tests turn a world point into a pixel with
 * world_to_screen before calling raycast, so they lean on the conversions tested first.
 */
#include "host/camera.h"
#include "host/renderers.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

using host::Camera;
using host::Node;
using host::Vec2;
using host::Vec3;
using host::World;

namespace {

// Callers keep the returned address while more nodes are added, so a component must not move once
// created.
Camera& add_camera(Node& root, const char* name, Vec3 at, float size, host::Rect viewport) {
    Node& n = root.add_child(name);
    n.local_position = at;
    auto& cam = n.add_component<Camera>();
    cam.orthographic_size = size;
    cam.viewport = viewport;
    return cam;
}

// The size is in the node's own space, so a scale on the node stretches the box; zero in z makes
// it flat, and rays still hit it.
Node& add_box(Node& root, const char* name, Vec3 at, Vec3 size) {
    Node& n = root.add_child(name);
    n.local_position = at;
    n.add_component<host::BoxCollider>().size = size;
    return n;
}

} // namespace

TEST(Camera, ConversionsRoundTripThroughViewports) {
    struct Case {
        host::Rect viewport;
        Vec3 position;
        float size;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 0, -10}, 5},
        {{0, 0.19f, 1, 0.75f}, {0.5f, -1, -10}, 3.5f},
        {{0.25f, 0.1f, 0.5f, 0.3f}, {100, 4, -5}, 1},
    };
    for (const Case& c : cases) {
        Camera* cam = nullptr;
        auto world = host_test::make_world(
            [&](World&, Node& root) {
                cam = &add_camera(root, "cam", c.position, c.size, c.viewport);
            },
            540, 960);
        // The third viewport spans x 135 to 405 and y 96 to 384, so (0, 0) lies outside it. The
        // conversion must run on in a straight line there, as clamping would lose the way back.
        for (Vec2 p : {Vec2{0, 0}, Vec2{270, 480}, Vec2{539, 959}, Vec2{135.5f, 700.25f}}) {
            Vec3 w = cam->screen_to_world(p);
            Vec3 back = cam->world_to_screen(w);
            EXPECT_NEAR(back.x, p.x, 1e-3) << c.size;
            EXPECT_NEAR(back.y, p.y, 1e-3) << c.size;
        }
        // The centre of the viewport looks at the camera's position.
        host::Rect r = cam->pixel_rect();
        Vec3 centre = cam->screen_to_world({r.x + r.width / 2, r.y + r.height / 2});
        EXPECT_NEAR(centre.x, c.position.x, 1e-4);
        EXPECT_NEAR(centre.y, c.position.y, 1e-4);
        // The viewport's height spans twice the orthographic size.
        Vec3 top = cam->screen_to_world({r.x, r.y + r.height});
        Vec3 bottom = cam->screen_to_world({r.x, r.y});
        EXPECT_NEAR(top.y - bottom.y, 2 * c.size, 1e-4);
    }
}

TEST(HitTest, NearestActiveColliderWinsWithinTheDistance) {
    Camera* cam = nullptr;
    Node* near_box = nullptr;
    auto world = host_test::make_world(
        [&](World&, Node& root) {
            // The camera at z -10 looks towards larger z, putting near 10 units away, far 20 and
            // beyond 50. The last two boxes stand clear of the others in x, so only distance or
            // side decides for them.
            cam = &add_camera(root, "cam", {0, 0, -10}, 5, {0, 0, 1, 1});
            add_box(root, "far", {0, 0, 10}, {4, 4, 0});
            near_box = &add_box(root, "near", {0, 0, 0}, {2, 2, 0});
            add_box(root, "beyond", {3, 0, 40}, {1, 1, 0});
            add_box(root, "behind", {-3, 0, -20}, {1, 1, 0});
        },
        100, 100);
    // An orthographic camera drops the point's depth, so the z passed in does not choose the box.
    // An empty name means no hit.
    auto name_at = [&](Vec3 world_point, float limit) -> std::string {
        Vec3 s = cam->world_to_screen(world_point);
        auto hit = world->raycast(*cam, {s.x, s.y}, limit);
        return hit ? hit->node->name() : "";
    };
    EXPECT_EQ(name_at({0, 0, 0}, 30), "near");
    EXPECT_EQ(name_at({1.5f, 0, 0}, 30), "far"); // outside the near box
    EXPECT_EQ(name_at({3, 0, 0}, 30), "");       // 49.7 units away: past the limit
    EXPECT_EQ(name_at({3, 0, 0}, 60), "beyond");
    EXPECT_EQ(name_at({-3, 0, 0}, 60), ""); // behind the camera
    near_box->set_active(false);
    EXPECT_EQ(name_at({0, 0, 0}, 30), "far"); // inactive nodes are ignored
    // Switching the node back on first leaves the disabled collider as the only reason for a miss.
    near_box->set_active(true);
    near_box->get_component<host::BoxCollider>()->set_enabled(false);
    EXPECT_EQ(name_at({0, 0, 0}, 30), "far");
}

TEST(HitTest, TextureCoordinatesAtTheQuadCorners) {
    Camera* cam = nullptr;
    auto world = host_test::make_world(
        [&](World&, Node& root) {
            cam = &add_camera(root, "cam", {0, 0, -10}, 5, {0, 0, 1, 1});
            Node& quad = add_box(root, "quad", {1, -1, 0}, {1, 1, 0});
            quad.local_scale = {4, 2, 1}; // spans x -1..3, y -2..0
        },
        200, 200);
    struct Case {
        Vec3 at;
        float u, v;
    };
    // For (0, -1.5), u is (0 + 1) / 4 = 0.25 and v is (-1.5 + 2) / 2 = 0.25. The corner points
    // must hit too, so edges belong to the box.
    const Case cases[] = {
        {{-1, -2, 0}, 0, 0}, {{3, -2, 0}, 1, 0},       {{-1, 0, 0}, 0, 1},
        {{3, 0, 0}, 1, 1},   {{1, -1, 0}, 0.5f, 0.5f}, {{0, -1.5f, 0}, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        Vec3 s = cam->world_to_screen(c.at);
        auto hit = world->raycast(*cam, {s.x, s.y}, 30);
        ASSERT_TRUE(hit) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(hit->u, c.u, 1e-4);
        EXPECT_NEAR(hit->v, c.v, 1e-4);
    }
}

// The boxes share one place and depth, so distance cannot part them and scene order decides.
TEST(HitTest, TiesGoToTheEarlierNodeInSceneOrderAsNodesMoveAndGo) {
    Camera* cam = nullptr;
    Node* first = nullptr;
    Node* second = nullptr;
    Node* holder = nullptr;
    auto world = host_test::make_world(
        [&](World&, Node& root) {
            cam = &add_camera(root, "cam", {0, 0, -10}, 5, {0, 0, 1, 1});
            first = &add_box(root, "first", {0, 0, 0}, {2, 2, 0});
            holder = &root.add_child("holder");
            second = &add_box(*holder, "second", {0, 0, 0}, {2, 2, 0});
        },
        100, 100);
    auto hit_name = [&] {
        auto hit = world->raycast(*cam, {50, 50}, 100);
        return hit ? hit->node->name() : std::string();
    };
    EXPECT_EQ(hit_name(), "first");
    first->set_parent(holder); // now after "second" among the holder's children
    EXPECT_EQ(hit_name(), "second");
    world->keep_across_loads(*first->parent()); // kept nodes come first; both moved there
    EXPECT_EQ(hit_name(), "second");
    // A collider added later, on a node after them in scene order, does not take the tie.
    Node& early = world->scene_root().add_child("late");
    early.add_component<host::BoxCollider>().size = {2, 2, 0};
    EXPECT_EQ(hit_name(), "second");
    // A frame runs after each destroy before the next check, so the removal has taken effect by
    // then.
    second->destroy();
    world->frame(1.0f / 60);
    EXPECT_EQ(hit_name(), "first");
    first->destroy();
    world->frame(1.0f / 60);
    EXPECT_EQ(hit_name(), "late");
}

TEST(Cameras, ActiveCamerasByDepthThenSceneOrder) {
    auto world = host_test::make_world(
        [&](World&, Node& root) {
            add_camera(root, "b", {}, 5, {0, 0, 1, 1}).depth = 1;
            add_camera(root, "a", {}, 5, {0, 0, 1, 1}).depth = 1;
            add_camera(root, "front", {}, 5, {0, 0, 1, 1}).depth = -1;
            add_camera(root, "off", {}, 5, {0, 0, 1, 1}).node().set_active(false);
        },
        100, 100);
    auto names = [&] {
        std::vector<std::string> out;
        for (Camera* c : world->cameras()) {
            out.push_back(c->node().name());
        }
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"front", "b", "a"}));
    // As a child of a, b now comes after it, so the order follows the current tree and not the
    // order of creation.
    world->find("b")->set_parent(world->find("a"));
    EXPECT_EQ(names(), (std::vector<std::string>{"front", "a", "b"}));
    // find_any must return the node although it is inactive. Once active it leads the list despite
    // being last in the scene, so its default depth is below 1.
    world->find_any("off")->set_active(true);
    world->find("front")->destroy();
    world->frame(1.0f / 60);
    EXPECT_EQ(names(), (std::vector<std::string>{"off", "a", "b"}));
}
