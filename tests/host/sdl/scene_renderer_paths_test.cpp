// The software renderer's own paths onto the screen surface (blended and opaque copies, fills,
// clears left out under opaque drawables) against SDL drawing the same scene alone.
#include "host/camera.h"
#include "host/renderers.h"
#include "host/sdl/scene_renderer.h"
#include "host/texture.h"
#include "host/world.h"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using host::Color32;
using host::Node;

namespace {

constexpr int k_side = 120;

// A world on a k_side-square software screen, drawn with the own paths or with SDL alone.
struct Screen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<host::SceneRenderer> renderer;
    std::unique_ptr<host::World> world;

    explicit Screen(bool own_paths) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, k_side, k_side, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<host::SceneRenderer>(sdl, nullptr);
        if (own_paths) {
            renderer->draw_into_surface(surface);
        }
        host::Services services;
        services.renderer = renderer.get();
        world = std::make_unique<host::World>(services, k_side, k_side);
        world->register_scene("s", [](host::World&, Node&) {});
        world->start("s");
    }
    ~Screen() {
        world.reset();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    host::Camera& camera(const char* name, float depth, host::ClearMode clear) {
        Node& n = world->scene_root().add_child(name);
        n.local_position = {0, 0, -10};
        auto& cam = n.add_component<host::Camera>();
        cam.orthographic_size = k_side / 2.0f; // one unit a pixel, the origin in the middle
        cam.depth = depth;
        cam.clear = clear;
        cam.background = {0.2f, 0.4f, 0.6f, 0.8f};
        return cam;
    }
    host::SpriteRenderer& sprite(host::Vec3 at, host::Vec2 size, host::Color tint, int order) {
        Node& n = world->scene_root().add_child("sprite");
        n.local_position = at;
        auto& s = n.add_component<host::SpriteRenderer>();
        s.size = size;
        s.tint = tint;
        s.sort_order = order;
        return s;
    }
    std::vector<std::uint8_t> shot() {
        world->frame(1.0f / 60);
        auto taken = renderer->screenshot();
        EXPECT_TRUE(taken.ok());
        return taken ? taken->rgba : std::vector<std::uint8_t>{};
    }
};

// A texture of random pixels; `alpha` picks each pixel's alpha from the random one.
std::shared_ptr<host::Texture2D> random_texture(std::mt19937& rng, int w, int h,
                                                const std::function<int(int, int, int)>& alpha) {
    auto tex = std::make_shared<host::Texture2D>(w, h, Color32{0, 0, 0, 0});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t r = rng();
            tex->pixels32()[static_cast<std::size_t>(y) * w + x] = {
                static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(r >> 8),
                static_cast<std::uint8_t>(r >> 16),
                static_cast<std::uint8_t>(alpha(x, y, static_cast<int>(r >> 24)))};
        }
    }
    tex->apply();
    return tex;
}

// The same scene on both screens: camera rectangles, opaque and translucent textures at their
// own size and at fractional places, a panel with an opaque middle, plain rectangles.
void build(Screen& s, unsigned seed) {
    std::mt19937 rng(seed);
    auto& back = s.camera("back", 0, host::ClearMode::Color);
    back.viewport = {0.1f, 0.05f, 0.8f, 0.9f};
    back.orthographic_size = 0.9f * k_side / 2; // still a unit a pixel
    auto& front = s.camera("front", 1, host::ClearMode::Nothing);
    front.layer_mask = 1u << 3;
    back.layer_mask = ~(1u << 3);
    // Fractions a float holds exactly, so that the sizes on the screen come out whole.
    const float dx = static_cast<float>(rng() % 4) / 4.0f;
    auto opaque = random_texture(rng, 40, 30, [](int, int, int) { return 255; });
    s.sprite({-20 + dx, 10, 0}, {40, 30}, {1, 1, 1, 1}, 0).texture = opaque;
    auto clear_or_solid = random_texture(rng, 37, 41, [](int x, int, int a) {
        return x % 3 == 0 ? 0 : x % 3 == 1 ? 255 : a;
    });
    s.sprite({5.25f + dx, -4.5f, 0}, {37, 41}, {1, 1, 1, 1}, 1).texture = clear_or_solid;
    // A panel: opaque inside, translucent edges.
    auto panel = random_texture(rng, 90, 70, [](int x, int y, int a) {
        return x < 4 || y < 4 || x >= 86 || y >= 66 ? a : 255;
    });
    s.sprite({0.5f, 0.25f, 0}, {90, 70}, {1, 1, 1, 1}, 2).texture = panel;
    auto translucent = random_texture(rng, 50, 50, [](int, int, int a) { return a; });
    s.sprite({-44.75f, -40.25f, 0}, {50, 50}, {1, 1, 1, 1}, 3).texture = translucent; // clipped
    s.sprite({30, 30, 0}, {70, 70}, {0.1f, 0.9f, 0.3f, 0.5f}, 4);          // plain, blended
    s.sprite({-30.4f, 35.6f, 0}, {20.7f, 9.2f}, {0.9f, 0.1f, 0.3f, 1}, 5); // plain, opaque
    // Under a translucent tint: colour and alpha modulated as they blend.
    s.sprite({-10.25f + dx, -20.75f, 0}, {50, 50}, {0.3f, 0.8f, 0.5f, 0.6f}, 6).texture =
        translucent;
    s.sprite({20.5f, 15.25f + dx, 0}, {40, 30}, {1, 1, 1, 0.5f}, 7).texture = opaque;
    auto& over = s.sprite({10.5f, 0, 0}, {50, 50}, {1, 1, 1, 1}, 0);
    over.texture = translucent;
    over.node().layer = 3;
}

} // namespace

TEST(SceneRendererPaths, GiveSdlsBytesForCopiesBlendsAndFills) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        Screen own(true);
        Screen sdl(false);
        build(own, seed);
        build(sdl, seed);
        EXPECT_EQ(own.shot(), sdl.shot()) << "seed " << seed;
    }
}

// A clear is left out only under a drawable that paints all of the camera's rectangle: a
// sprite a fraction of a pixel short of the edge leaves the last column to the clear, which
// must wipe what the frame before drew there.
TEST(SceneRendererPaths, ClearStaysWhereNoOpaqueDrawableCoversIt) {
    struct Case {
        const char* name;
        float width; // of the opaque sprite over the whole screen's height
        bool covered;
    };
    const Case cases[] = {{"whole screen", k_side, true},
                          {"wider than the screen", k_side + 6.0f, true},
                          {"half a pixel short", k_side - 0.5f, false}};
    for (const Case& c : cases) {
        Screen s(true);
        auto& cam = s.camera("cam", 0, host::ClearMode::Color);
        cam.background = {0, 0, 1, 1};
        // As large as the screen, so that a width within a pixel of it is drawn from the
        // texture as it is, to the whole pixels SDL keeps of the width.
        auto white = std::make_shared<host::Texture2D>(k_side, k_side, Color32{255, 255, 255, 255});
        white->apply();
        // Its left edge at 0, so that a width short of the screen leaves the right column.
        auto& cover = s.sprite({(c.width - k_side) / 2, 0, 0}, {c.width, k_side}, {1, 1, 1, 1}, 0);
        cover.texture = white;
        auto& mark = s.sprite({k_side / 2.0f - 1, 0, 0}, {2, k_side}, {1, 0, 0, 1}, 1);
        s.shot();
        mark.node().set_active(false);
        const auto shot = s.shot();
        const std::uint8_t* right = &shot[(60 * k_side + k_side - 1) * 4];
        const Color32 got{right[0], right[1], right[2], right[3]};
        EXPECT_EQ(got, c.covered ? (Color32{255, 255, 255, 255}) : (Color32{0, 0, 255, 255}))
            << c.name;
    }
}
