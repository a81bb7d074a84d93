#include "host/camera.h"
#include "host/renderers.h"
#include "host/sdl/scene_renderer.h"
#include "host/texture.h"
#include "host/world.h"

#include <SDL.h>
#include <gtest/gtest.h>

using host::Color32;
using host::Node;

namespace {

// A 100 x 100 software screen with a world whose camera shows 10 x 10 units, one unit per
// 10 pixels, centred on the origin.
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_sdl, nullptr) << SDL_GetError();
        m_renderer = std::make_unique<host::SceneRenderer>(m_sdl, nullptr);
        host::Services services;
        services.renderer = m_renderer.get();
        m_world = std::make_unique<host::World>(services, 100, 100);
        m_world->register_scene("s", [](host::World&, Node&) {});
        m_world->start("s");
        m_camera = &add_camera("cam", 0);
    }
    void TearDown() override {
        m_world.reset();
        m_renderer.reset();
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_surface);
    }

    host::Camera& add_camera(const char* name, float depth) {
        Node& n = m_world->scene_root().add_child(name);
        n.local_position = {0, 0, -10};
        auto& cam = n.add_component<host::Camera>();
        cam.orthographic_size = 5;
        cam.depth = depth;
        cam.background = {1, 1, 1, 1};
        return cam;
    }

    host::SpriteRenderer& add_sprite(host::Vec3 at, host::Vec2 size, host::Color tint,
                                     int order = 0) {
        Node& n = m_world->scene_root().add_child("sprite");
        n.local_position = at;
        auto& s = n.add_component<host::SpriteRenderer>();
        s.size = size;
        s.tint = tint;
        s.sort_order = order;
        return s;
    }

    // Pixel of the last frame, from the top-left.
    Color32 at(int x, int y) {
        auto shot = m_renderer->screenshot();
        EXPECT_TRUE(shot.ok());
        const std::uint8_t* p = &shot->rgba[(static_cast<std::size_t>(y) * shot->width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    void frame() { m_world->frame(1.0f / 60); }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<host::SceneRenderer> m_renderer;
    std::unique_ptr<host::World> m_world;
    host::Camera* m_camera = nullptr;
};

const Color32 k_white{255, 255, 255, 255};
const Color32 k_red{255, 0, 0, 255};
const Color32 k_blue{0, 0, 255, 255};

} // namespace

TEST_F(SceneRendererTest, SortOrderThenDistanceDecideWhatIsOnTop) {
    add_sprite({-2, 0, 0}, {2, 2}, {1, 0, 0, 1}, 1);  // red, higher order, far
    add_sprite({-2, 0, -1}, {2, 2}, {0, 0, 1, 1}, 0); // blue, nearer but lower order
    add_sprite({2, 0, 5}, {2, 2}, {1, 0, 0, 1});      // same order: the nearer one wins
    add_sprite({2, 0, 1}, {2, 2}, {0, 0, 1, 1});
    frame();
    EXPECT_EQ(at(30, 50), k_red);
    EXPECT_EQ(at(70, 50), k_blue);
    EXPECT_EQ(at(5, 5), k_white);
}

TEST_F(SceneRendererTest, TexturesDrawBottomRowLowestAndTintMultiplies) {
    auto tex = std::make_shared<host::Texture2D>(2, 2, Color32{255, 255, 255, 255});
    tex->filter = host::Filter::Point;
    tex->set_pixel(0, 0, {1, 0, 0, 1}); // bottom-left
    tex->apply();
    auto& s = add_sprite({0, 0, 0}, {10, 10}, {1, 1, 1, 1});
    s.texture = tex;
    frame();
    EXPECT_EQ(at(25, 75), k_red);
    EXPECT_EQ(at(25, 25), k_white);
    s.tint = {0.5f, 1, 1, 1};
    frame();
    EXPECT_EQ(at(75, 25), (Color32{128, 255, 255, 255}));
}

TEST_F(SceneRendererTest, TexturesUploadOnlyWhenApplied) {
    auto tex = std::make_shared<host::Texture2D>(4, 4, Color32{0, 0, 255, 255});
    tex->apply();
    auto material = std::make_shared<host::Material>();
    material->main_texture = tex;
    Node& n = m_world->scene_root().add_child("quad");
    auto& quad = n.add_component<host::TexturedQuad>();
    quad.material = material;
    quad.size = {10, 10};
    frame();
    frame();
    EXPECT_EQ(m_renderer->uploads(), 1u);
    EXPECT_EQ(at(50, 50), k_blue);
    tex->pixels32()[0] = {255, 0, 0, 255}; // not applied: not seen
    frame();
    EXPECT_EQ(m_renderer->uploads(), 1u);
    for (auto& p : tex->pixels32()) {
        p = {255, 0, 0, 255};
    }
    tex->apply();
    frame();
    EXPECT_EQ(m_renderer->uploads(), 2u);
    EXPECT_EQ(at(50, 50), k_red);
}

TEST_F(SceneRendererTest, ViewportsClipAndLayerMasksChooseWhatACameraDraws) {
    m_camera->viewport = {0, 0, 1, 0.5f}; // bottom half of the screen
    m_camera->layer_mask = ~(1u << 5);
    auto& overlay = add_camera("overlay", 1);
    overlay.layer_mask = 1u << 5;
    overlay.clear = host::ClearMode::Nothing;
    add_sprite({0, 0, 0}, {20, 20}, {1, 0, 0, 1}); // fills whatever camera draws it
    auto& on_layer = add_sprite({3, 3, 0}, {2, 2}, {0, 0, 1, 1});
    on_layer.node().layer = 5;
    frame();
    // The main camera's viewport is the bottom half; above it the screen stays black.
    EXPECT_EQ(at(10, 80), k_red);
    EXPECT_EQ(at(10, 20), (Color32{0, 0, 0, 255}));
    // The overlay draws only layer 5, over everything; the main camera does not draw it.
    EXPECT_EQ(at(80, 20), k_blue);
}

TEST_F(SceneRendererTest, FillAmountDrawsTheLeftPart) {
    auto& bar = add_sprite({0, 0, 0}, {10, 2}, {1, 0, 0, 1});
    bar.fill_method = host::FillMethod::Horizontal;
    bar.fill_amount = 0.3f;
    frame();
    EXPECT_EQ(at(25, 50), k_red);
    EXPECT_EQ(at(35, 50), k_white);
}

TEST_F(SceneRendererTest, RenderTargetIsReadBackIntoATextureBottomRowFirst) {
    auto target = std::make_shared<host::RenderTexture>(20, 20);
    auto& cam = add_camera("capture", -1);
    cam.target = target;
    cam.layer_mask = 1u << 3;
    cam.background = {0, 0, 1, 1};
    auto& red = add_sprite({0, 2.5f, 0}, {10, 5}, {1, 0, 0, 1}); // the top half of the target
    red.node().layer = 3;
    // The screen shows the target through a sprite.
    add_sprite({0, 0, 0}, {10, 10}, {1, 1, 1, 1}).render_texture = target;
    frame();
    EXPECT_EQ(at(50, 10), k_red);
    EXPECT_EQ(at(50, 90), k_blue);

    host::Texture2D into(20, 20);
    m_world->set_active_render_target(target);
    ASSERT_TRUE(m_world->read_pixels({0, 0, 20, 20}, into, 0, 0).ok());
    m_world->set_active_render_target(nullptr);
    EXPECT_EQ(into.get_pixel32(5, 19), k_red); // top row
    EXPECT_EQ(into.get_pixel32(5, 0), k_blue); // bottom row
    // A part of the target, placed at an offset.
    host::Texture2D part(4, 4);
    m_world->set_active_render_target(target);
    ASSERT_TRUE(m_world->read_pixels({8, 8, 4, 4}, part, 0, 0).ok());
    EXPECT_EQ(part.get_pixel32(0, 3), k_red);
    EXPECT_EQ(part.get_pixel32(0, 0), k_blue);
}
