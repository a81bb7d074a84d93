#include "host/camera.h"
#include "host/renderers.h"
#include "host/sdl/scene_renderer.h"
#include "host/sdl/text_engine.h"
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

// A target keeps its pixels through frames in which nothing it shows changed, and is drawn
// again as soon as something does: a new tint, a moved sprite, a sprite switched off.
TEST_F(SceneRendererTest, RenderTargetFollowsWhatItsCameraDrawsAcrossFrames) {
    auto target = std::make_shared<host::RenderTexture>(20, 20);
    auto& cam = add_camera("capture", -1);
    cam.target = target;
    cam.layer_mask = 1u << 3;
    cam.background = {0, 0, 1, 1};
    auto& sprite = add_sprite({0, 2.5f, 0}, {10, 5}, {1, 0, 0, 1});
    sprite.node().layer = 3;
    add_sprite({0, 0, 0}, {10, 10}, {1, 1, 1, 1}).render_texture = target;
    const Color32 k_green{0, 255, 0, 255};
    struct Step {
        const char* what;
        void (*change)(host::SpriteRenderer&);
        Color32 top;
        Color32 bottom;
    };
    const Step steps[] = {
        {"nothing changed", [](host::SpriteRenderer&) {}, k_red, k_blue},
        {"a new tint",
         [](host::SpriteRenderer& s) {
             s.tint = {0, 1, 0, 1};
         },
         k_green, k_blue},
        {"moved down", [](host::SpriteRenderer& s) { s.node().local_position.y = -2.5f; }, k_blue,
         k_green},
        {"switched off", [](host::SpriteRenderer& s) { s.node().set_active(false); }, k_blue,
         k_blue},
    };
    for (const Step& step : steps) {
        step.change(sprite);
        frame();
        frame();
        EXPECT_EQ(at(50, 10), step.top) << step.what;
        EXPECT_EQ(at(50, 90), step.bottom) << step.what;
    }
}

TEST_F(SceneRendererTest, AppliedRowsUploadAloneOnlyOverTheVersionJustBefore) {
    // Four rows of 4 pixels filling the screen; one row is 25 pixels high, bottom row lowest.
    auto tex = std::make_shared<host::Texture2D>(4, 4, Color32{0, 0, 255, 255});
    tex->filter = host::Filter::Point;
    tex->apply();
    add_sprite({0, 0, 0}, {10, 10}, {1, 1, 1, 1}).texture = tex;
    auto paint_row = [&](int y, Color32 c) {
        for (int x = 0; x < 4; ++x) {
            tex->pixels32()[static_cast<std::size_t>(y) * 4 + x] = c;
        }
    };
    frame();
    ASSERT_EQ(m_renderer->uploaded_rows(), 4u);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::uint64_t rows; // rows sent up by the next frame
        std::vector<Color32> bottom_to_top;
    };
    const std::vector<Case> cases = {
        {"one row",
         [&] {
             paint_row(1, k_red);
             tex->apply_rows(1, 1);
         },
         1,
         {k_blue, k_red, k_blue, k_blue}},
        {"a range cut to the picture",
         [&] {
             paint_row(3, k_white);
             tex->apply_rows(3, 9);
         },
         1,
         {k_blue, k_red, k_blue, k_white}},
        {"nothing written", [&] { tex->apply_rows(0, 0); }, 0, {k_blue, k_red, k_blue, k_white}},
        {"two versions behind: the whole texture",
         [&] {
             paint_row(0, k_red);
             tex->apply_rows(0, 1);
             paint_row(2, k_red);
             tex->apply_rows(2, 1);
         },
         4,
         {k_red, k_red, k_red, k_white}},
        {"a whole apply",
         [&] {
             paint_row(0, k_blue);
             tex->apply();
         },
         4,
         {k_blue, k_red, k_red, k_white}},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = m_renderer->uploaded_rows();
        c.change();
        frame();
        EXPECT_EQ(m_renderer->uploaded_rows() - before, c.rows) << c.what;
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(at(50, 87 - 25 * row), c.bottom_to_top[static_cast<std::size_t>(row)])
                << c.what << ", row " << row;
        }
    }
}

TEST_F(SceneRendererTest, OpaqueAndTranslucentTexturesBlendAsTheirPixelsSay) {
    // A red backdrop under a texture whose top half turns translucent by a row update.
    add_sprite({0, 0, 1}, {10, 10}, {1, 0, 0, 1});
    auto tex = std::make_shared<host::Texture2D>(2, 2, Color32{0, 0, 255, 255});
    tex->filter = host::Filter::Point;
    tex->apply();
    auto& over = add_sprite({0, 0, 0}, {10, 10}, {1, 1, 1, 1});
    over.texture = tex;
    frame();
    EXPECT_EQ(at(50, 25), k_blue);
    tex->pixels32()[2] = tex->pixels32()[3] = {0, 0, 255, 0};
    tex->apply_rows(1, 1);
    frame();
    EXPECT_EQ(at(50, 25), k_red);  // the clear top row shows the backdrop
    EXPECT_EQ(at(50, 75), k_blue); // the opaque bottom row covers it
    // Back to opaque pixels through a row update: the backdrop must not show, whatever the
    // renderer concludes about blending.
    tex->pixels32()[2] = tex->pixels32()[3] = {0, 0, 255, 255};
    tex->apply_rows(1, 1);
    frame();
    EXPECT_EQ(at(50, 25), k_blue);
    // A translucent tint over an opaque texture still blends.
    tex->apply();
    over.tint = {1, 1, 1, 0};
    frame();
    EXPECT_EQ(at(50, 25), k_red);
}

namespace {

bool near(Color32 a, Color32 b, int tolerance = 1) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

} // namespace

// A panel with translucent edges drawn at its own size: its opaque inside is copied and its
// edges blended, and a pixel of the inside that turns translucent is blended again.
TEST_F(SceneRendererTest, PanelWithTranslucentEdgesBlendsOnlyWhereItsPixelsAreTranslucent) {
    add_sprite({0, 0, 1}, {10, 10}, {1, 0, 0, 1}); // red backdrop
    auto tex = std::make_shared<host::Texture2D>(100, 100, Color32{0, 0, 255, 255});
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool edge = x < 8 || x >= 92 || y < 8 || y >= 92;
            const bool corner = (x < 8 || x >= 92) && (y < 8 || y >= 92);
            if (edge) {
                tex->pixels32()[static_cast<std::size_t>(y) * 100 + x] =
                    corner ? Color32{0, 255, 0, 0} : Color32{0, 255, 0, 128};
            }
        }
    }
    tex->apply();
    auto& panel = add_sprite({0, 0, 0}, {10, 10}, {1, 1, 1, 1});
    panel.texture = tex;
    frame();
    const Color32 half_green{127, 128, 0, 255}; // 128/255 of green over red
    EXPECT_EQ(at(50, 50), k_blue);
    EXPECT_EQ(at(2, 2), k_red) << "a clear corner shows the backdrop";
    EXPECT_TRUE(near(at(50, 3), half_green)) << "top edge";
    EXPECT_TRUE(near(at(50, 96), half_green)) << "bottom edge";
    EXPECT_TRUE(near(at(3, 50), half_green)) << "left edge";
    EXPECT_TRUE(near(at(96, 50), half_green)) << "right edge";
    // A clear pixel in the middle, through a row update.
    tex->pixels32()[static_cast<std::size_t>(50) * 100 + 50] = {0, 0, 255, 0};
    tex->apply_rows(50, 1);
    frame();
    EXPECT_EQ(at(50, 49), k_red) << "the inside is blended once it is not all opaque";
    EXPECT_EQ(at(40, 49), k_blue);
}

// The same kind of panel drawn smaller than its texture, from a scaled copy: its inside is
// copied without blending and its translucent rim is still blended over what lies behind.
TEST_F(SceneRendererTest, ScaledPanelKeepsItsRimBlendedAndItsInsideOpaque) {
    add_sprite({0, 0, 1}, {10, 10}, {1, 0, 0, 1}); // red backdrop
    auto tex = std::make_shared<host::Texture2D>(100, 100, Color32{0, 0, 255, 255});
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (x < 20 || x >= 80 || y < 20 || y >= 80) {
                tex->pixels32()[static_cast<std::size_t>(y) * 100 + x] = {0, 255, 0, 0};
            }
        }
    }
    tex->apply();
    auto& panel = add_sprite({0, 0, 0}, {6, 6}, {1, 1, 1, 1}); // 60 pixels from 100
    panel.texture = tex;
    for (int i = 0; i < 2; ++i) {
        frame();
        EXPECT_EQ(at(50, 50), k_blue) << "frame " << i;
        // Just outside the inside, where a copy taken for opaque would show.
        EXPECT_EQ(at(29, 50), k_red) << "the clear rim shows the backdrop, frame " << i;
        EXPECT_EQ(at(70, 50), k_red) << "frame " << i;
        EXPECT_EQ(at(50, 29), k_red) << "frame " << i;
        EXPECT_EQ(at(50, 70), k_red) << "frame " << i;
    }
}

// A frame whose middle is empty, drawn at its own size and scaled: the middle shows what lies
// behind, the rim blends, and a middle painted in later (through a row update) shows.
TEST_F(SceneRendererTest, FramesWithAnEmptyMiddleShowWhatLiesBehindIt) {
    add_sprite({0, 0, 1}, {10, 10}, {1, 0, 0, 1}); // red backdrop
    for (const float side : {10.0f, 6.0f}) {
        auto tex = std::make_shared<host::Texture2D>(100, 100, Color32{0, 0, 0, 0});
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (x < 20 || x >= 80 || y < 20 || y >= 80) {
                    tex->pixels32()[static_cast<std::size_t>(y) * 100 + x] = {0, 0, 255, 255};
                }
            }
        }
        tex->apply();
        auto& frame_sprite = add_sprite({0, 0, 0}, {side, side}, {1, 1, 1, 1});
        frame_sprite.texture = tex;
        frame();
        const int rim = side == 10.0f ? 10 : 23; // a pixel well inside the rim
        EXPECT_EQ(at(50, 50), k_red) << side;
        EXPECT_EQ(at(rim, 50), k_blue) << side;
        EXPECT_EQ(at(50, rim), k_blue) << side;
        for (int y = 40; y < 60; ++y) {
            for (int x = 40; x < 60; ++x) {
                tex->pixels32()[static_cast<std::size_t>(y) * 100 + x] = {0, 255, 0, 255};
            }
        }
        tex->apply_rows(40, 20);
        frame();
        EXPECT_EQ(at(50, 50), (Color32{0, 255, 0, 255})) << "the painted middle shows, " << side;
        frame_sprite.node().destroy();
        frame();
    }
}

// A small opaque picture drawn larger than its texture (a tile) shows its pixels, and new ones
// at once, over a backdrop it covers.
TEST_F(SceneRendererTest, SmallOpaquePicturesDrawnScaledFollowTheirPixels) {
    add_sprite({0, 0, 1}, {10, 10}, {1, 0, 0, 1}); // red backdrop
    auto tex = std::make_shared<host::Texture2D>(16, 16, Color32{0, 0, 255, 255});
    tex->apply();
    auto& s = add_sprite({0, 0, 0}, {6, 6}, {1, 1, 1, 1});
    s.texture = tex;
    frame();
    EXPECT_EQ(at(50, 50), k_blue);
    EXPECT_EQ(at(21, 50), k_blue) << "its edge covers the backdrop";
    EXPECT_EQ(at(18, 50), k_red);
    std::fill(tex->pixels32().begin(), tex->pixels32().end(), Color32{0, 255, 0, 255});
    tex->apply();
    frame();
    EXPECT_EQ(at(50, 50), (Color32{0, 255, 0, 255}));
}

// A label with a width limit is drawn smaller when its text is longer than the room, and at its
// own size when the text fits.
TEST_F(SceneRendererTest, LabelsLongerThanTheirRoomAreDrawnSmallerToFit) {
    auto engine = host::TextEngine::create();
    ASSERT_TRUE(engine.ok()) << engine.error();
    auto renderer = std::make_unique<host::SceneRenderer>(m_sdl, engine.value().get());
    host::Services services;
    services.renderer = renderer.get();
    host::World world(services, 100, 100);
    world.register_scene("s", [](host::World&, Node&) {});
    world.start("s");
    Node& cam = world.scene_root().add_child("cam");
    cam.local_position = {0, 0, -10};
    auto& camera = cam.add_component<host::Camera>();
    camera.orthographic_size = 5;
    camera.background = {1, 1, 1, 1};
    auto& label = world.scene_root().add_child("label").add_component<host::TextLabel>();
    label.char_size = 1;
    // The ink's left and right columns in the middle rows of the frame.
    auto ink_width = [&] {
        world.frame(1.0f / 60);
        auto shot = renderer->screenshot();
        EXPECT_TRUE(shot.ok());
        int left = 100, right = -1;
        for (int y = 30; y < 70; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (shot->rgba[(static_cast<std::size_t>(y) * 100 + x) * 4] < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return right < 0 ? 0 : right - left + 1;
    };
    const struct {
        const char* text;
        float max_width;
        int at_most;
        int at_least;
    } cases[] = {
        {"WWWWWWWWWWWW", 0, 100, 100}, // no limit: wider than the view
        {"WWWWWWWWWWWW", 6, 60, 40},   // 6 units are 60 pixels
        {"W", 6, 10, 5},               // fits: its own size
    };
    for (const auto& c : cases) {
        label.text = c.text;
        label.max_width = c.max_width;
        const int width = ink_width();
        EXPECT_LE(width, c.at_most) << c.text << " in " << c.max_width;
        EXPECT_GE(width, c.at_least) << c.text << " in " << c.max_width;
    }
}

// A tinted sprite drawn at another size than its texture: the tint multiplies, a new tint or
// new pixels show at once, in every frame.
TEST_F(SceneRendererTest, TintedAndScaledSpritesFollowTheirTintAndPixels) {
    auto tex = std::make_shared<host::Texture2D>(8, 8, Color32{200, 200, 200, 255});
    tex->pixels32()[0] = {200, 200, 200, 0}; // one clear pixel: not an opaque texture
    tex->apply();
    auto& s = add_sprite({0, 0, 0}, {5, 5}, {0.5f, 1, 1, 1});
    s.texture = tex;
    frame();
    EXPECT_TRUE(near(at(50, 50), {100, 200, 200, 255})) << "tinted, 8 pixels drawn as 50";
    frame();
    EXPECT_TRUE(near(at(50, 50), {100, 200, 200, 255})) << "the same in the next frame";
    s.tint = {1, 0.5f, 1, 1};
    frame();
    EXPECT_TRUE(near(at(50, 50), {200, 100, 200, 255})) << "a new tint";
    std::fill(tex->pixels32().begin() + 1, tex->pixels32().end(), Color32{40, 40, 40, 255});
    tex->apply();
    frame();
    EXPECT_TRUE(near(at(50, 50), {40, 20, 40, 255})) << "new pixels";
}

// A large translucent plain rectangle (a dialog's backdrop) blends over what lies behind as a
// small one does, and follows a new colour.
TEST_F(SceneRendererTest, LargeTranslucentRectanglesBlendLikeSmallOnes) {
    add_sprite({0, 0, 1}, {10, 10}, {1, 0, 0, 1});                         // red backdrop
    auto& small = add_sprite({-4, -4, 0}, {1, 1}, {0, 0, 1, 0.5f}, 1);     // 10 x 10 pixels
    auto& large = add_sprite({0.5f, 0.5f, 0}, {8, 8}, {0, 0, 1, 0.5f}, 1); // 80 x 80 pixels
    (void)small;
    frame();
    const Color32 blended = at(10, 90); // the small one, blended as a fill
    EXPECT_TRUE(near(blended, {127, 0, 128, blended.a})) << "half blue over red";
    // The large one blends as a copy, which rounds a little differently.
    EXPECT_TRUE(near(at(50, 50), blended, 2)) << "the large one gives the same colour";
    EXPECT_TRUE(near(at(16, 50), blended, 2)) << "the large one's left edge";
    EXPECT_EQ(at(14, 50), k_red) << "just outside it";
    large.tint = {0, 1, 0, 0.5f};
    frame();
    EXPECT_TRUE(near(at(50, 50), {127, 128, 0, at(50, 50).a}));
}

// A large picture drawn at another size (the picture being painted) is kept scaled: a change
// to some of its rows shows at once and scales only the rows of the screen that read them,
// without uploading the picture; a zoom shows the part of it that is in view; clear parts
// show what is behind them.
TEST_F(SceneRendererTest, LargePicturesDrawnScaledFollowTheirRowsZoomAndClearParts) {
    const int side = 600;
    auto tex = std::make_shared<host::Texture2D>(side, side, Color32{255, 0, 0, 255});
    for (int y = 0; y < side; ++y) {
        for (int x = side / 2; x < side; ++x) {
            tex->pixels32()[static_cast<std::size_t>(y) * side + x] = {0, 0, 255, 255};
        }
    }
    tex->apply();
    auto material = std::make_shared<host::Material>();
    material->main_texture = tex;
    Node& n = m_world->scene_root().add_child("picture");
    auto& quad = n.add_component<host::TexturedQuad>();
    quad.material = material;
    quad.size = {10, 10};
    frame();
    EXPECT_EQ(at(25, 50), k_red);
    EXPECT_EQ(at(75, 50), k_blue);
    const std::uint64_t uploads = m_renderer->uploads();
    const std::uint64_t scaled = m_renderer->scaled_rows();
    EXPECT_EQ(scaled, 100u) << "the whole screen's rows, once";
    frame();
    EXPECT_EQ(m_renderer->scaled_rows(), scaled) << "an unchanged picture is not scaled again";

    // Rows 0 .. 59 (the bottom tenth) turn green: the bottom ten screen rows and a row of
    // blending above them change, nothing else.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < side; ++x) {
            tex->pixels32()[static_cast<std::size_t>(y) * side + x] = {0, 255, 0, 255};
        }
    }
    tex->apply_rows(0, 60);
    frame();
    EXPECT_EQ(at(25, 95), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(at(75, 95), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(at(25, 50), k_red);
    EXPECT_LE(m_renderer->scaled_rows() - scaled, 12u);
    EXPECT_EQ(m_renderer->uploads(), uploads) << "the picture itself is not uploaded";

    // A square in columns 420 .. 479 of rows 300 .. 359, given with its column masks: it shows
    // and the rest of those rows keep what they showed.
    const Color32 magenta{255, 0, 255, 255};
    std::vector<std::uint64_t> blocks(60, (1ull << 6) | (1ull << 7));
    for (int y = 300; y < 360; ++y) {
        for (int x = 420; x < 480; ++x) {
            tex->pixels32()[static_cast<std::size_t>(y) * side + x] = magenta;
        }
    }
    tex->apply_rows(300, 60, blocks);
    frame();
    EXPECT_EQ(at(75, 45), magenta);
    EXPECT_EQ(at(60, 45), k_blue);
    EXPECT_EQ(at(25, 45), k_red);
    EXPECT_EQ(at(25, 95), (Color32{0, 255, 0, 255}));

    // Zoomed in twice about the middle: the green bottom tenth is out of view.
    n.local_scale = {2, 2, 1};
    frame();
    EXPECT_EQ(at(10, 95), k_red);
    EXPECT_EQ(at(90, 95), k_blue);

    // A clear middle shows the backdrop behind the picture.
    n.local_scale = {1, 1, 1};
    add_sprite({0, 0, 1}, {10, 10}, {1, 1, 0, 1}); // yellow, behind
    for (int y = 200; y < 400; ++y) {
        for (int x = 200; x < 400; ++x) {
            tex->pixels32()[static_cast<std::size_t>(y) * side + x] = {0, 0, 0, 0};
        }
    }
    tex->apply_rows(200, 200);
    frame();
    EXPECT_EQ(at(50, 50), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(at(10, 50), k_red);
}
