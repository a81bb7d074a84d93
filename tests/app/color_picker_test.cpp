// The colour controls through the real app, drawn on the headless display so that the bars'
// captures hold what is shown: mixing a colour into an empty slot of my palette with the
// wheel and the gradient bar, the shade knob on the paint screen, and closing the picker.

#include "dialogs/dialogs_control.h"
#include "engine/work_storage.h"
#include "host/headless/headless_display.h"
#include "host/world.h"
#include "paint_fixture.h"
#include "paint_screen/color_picker.h"
#include "paint_screen/gradient_knob.h"
#include "paint_screen/palette_looks.h"
#include "paint_screen/shade_knob.h"

namespace app_test {
namespace {

namespace ws = app::work_storage;

class ColorPickerTest : public PaintApp {
protected:
    // Launches (again) with the screen drawn, and opens picture 0.
    void start() {
        if (!m_display) {
            auto made = host::HeadlessDisplay::create(540, 960);
            ASSERT_TRUE(made.ok()) << made.error();
            m_display = std::move(made.value());
        }
        launch();
        world().services().renderer = &m_display->renderer();
        open_ready(0);
    }
    void show_my_palette() {
        click("ColorPaletteChooserWrap");
        wait(1.2);
        click("MyPalleteButton");
        wait(0.6);
        ASSERT_TRUE(m_screen->MyPalleteModeBool);
    }
    int dialog() {
        return world()
            .find_any("DialogsControl")
            ->get_component<app::DialogsControl>()
            ->shown_dialog();
    }
    template <typename T> T& component(const std::string& node) {
        host::Node* n = world().find_any(node);
        EXPECT_NE(n, nullptr) << node;
        return *n->get_component<T>();
    }
    host::Camera& hud() { return *world().find("HUDCamera")->get_component<host::Camera>(); }
    host::Vec2 screen_at(host::Vec3 at) {
        const host::Vec3 s = hud().world_to_screen(at);
        return {s.x, s.y};
    }
    // Presses at one point, moves to another and holds there for some frames, still pressed.
    void press_and_move(host::Vec2 from, host::Vec2 to, int held) {
        input().mouse_down(from);
        frames(1);
        move(to, held);
    }
    void move(host::Vec2 to, int held) {
        input().mouse_move(to);
        frames(held);
    }
    void release(host::Vec2 at) {
        input().mouse_up(at);
        frames(1);
    }
    // The colour of a capture or texture under a screen point, as the knobs sample it.
    host::Color sample(const host::Texture2D& tex, const host::Node& surface, host::Vec2 at) {
        const auto uv = app::surface_coordinate(hud(), at, surface, app::k_sample_reach);
        EXPECT_TRUE(uv.has_value());
        const app::TexturePixel p =
            app::sample_pixel(uv.value_or(host::Vec2{}), tex.width(), tex.height());
        return tex.get_pixel(p.x, p.y);
    }

    std::unique_ptr<host::HeadlessDisplay> m_display;
};

TEST_F(ColorPickerTest, AColorMixedOnTheWheelAndTheBarFillsAnEmptySlotOfMyPalette) {
    start();
    show_my_palette();
    click("Pen3");
    ASSERT_EQ(dialog(), 6);
    EXPECT_TRUE(app::DialogsControlStatics::dialogActive);
    EXPECT_FALSE(m_screen->allowSwipeLeftRight());
    frames(2);
    auto& picker = component<app::ColorPicker>("ColorPickerKnob");
    auto& slider = component<app::MoveSlider>("MoveSlider");
    ASSERT_TRUE(picker.hitTex && slider.hitTex);

    // The wheel: the knob covers 90 % of the way each frame and the hue is the wheel's colour
    // under the pointer. Outside 0.6 wheel widths of the centre the knob stays; back inside
    // it follows again.
    const host::Vec3 centre{100, 0.7238425f, 0};
    const host::Vec2 red = screen_at({100.55f, 0.7238425f, 0});
    press_and_move(screen_at(centre), red, 1);
    const float first = picker.node().world_position().x;
    EXPECT_NEAR(first, 100 + 0.9f * 0.55f, 0.01f);
    frames(10);
    EXPECT_NEAR(picker.node().world_position().x, 100.55f, 0.01f);
    const host::Color hue = sample(*picker.hitTex, *picker.plane, red);
    EXPECT_GT(hue.r, 0.9f);
    EXPECT_LT(hue.g, 0.7f);
    EXPECT_EQ(picker.zaBojuKrugVeci->tint, hue);
    EXPECT_EQ(picker.gradient->tint, hue);
    move(screen_at({101.2f, 0.7238425f, 0}), 5); // 1.2 from the centre: out of reach
    EXPECT_NEAR(picker.node().world_position().x, 100.55f, 0.01f);
    EXPECT_EQ(picker.gradient->tint, hue);
    move(screen_at({100, 1.2238425f, 0}), 10); // back in, up the wheel
    EXPECT_NEAR(picker.node().world_position().y, 1.2238425f, 0.01f);
    move(red, 10);
    release(red);
    // Let go: the gradient bar's capture shows the new hue in its middle.
    host::Node& bar = *slider.bar;
    const host::Vec3 bar_at = bar.world_position();
    const host::Color middle = sample(*slider.hitTex, bar, screen_at(bar_at));
    EXPECT_NEAR(middle.r, hue.r, 0.05f);
    EXPECT_NEAR(middle.g, hue.g, 0.05f);
    EXPECT_NEAR(middle.b, hue.b, 0.05f);

    // The gradient knob trails the pointer (a tenth of the way each frame) and offers the
    // colour of the bar under it, darker towards the right.
    const host::Vec2 dark = screen_at({bar_at.x + 0.6f, bar_at.y, 0});
    press_and_move(ui_point("MoveSlider"), dark, 1);
    EXPECT_NEAR(slider.node().world_position().x, bar_at.x + 0.06f, 0.01f);
    frames(60);
    const host::Color offered = sample(*slider.hitTex, bar, dark);
    release(dark);
    EXPECT_EQ(app::PaintScreen::customColorPicked, offered);
    EXPECT_EQ(slider.color_bg_active->tint, offered);
    EXPECT_LT(offered.r, hue.r - 0.1f);
    EXPECT_EQ(offered.a, 1);

    // Set: the slot holds the colour, it is stored and becomes the fill colour.
    const host::Color32 mixed = host::to_color32(offered);
    click("ButtonSetColor");
    EXPECT_EQ(dialog(), -1);
    EXPECT_FALSE(app::DialogsControlStatics::dialogActive);
    EXPECT_TRUE(m_screen->allowSwipeLeftRight());
    EXPECT_EQ(ws::read_color(settings(), "myColor3"), offered);
    EXPECT_EQ(m_screen->myPaletteColor()[3], mixed);
    EXPECT_EQ(m_engine->fill_color, mixed);
    EXPECT_TRUE(app::my_slot_shows(*m_screen->myColors()[3], app::SlotLook::Selected));
    EXPECT_EQ(world().active_render_target(), nullptr);

    start();
    show_my_palette();
    EXPECT_EQ(m_screen->myPaletteColor()[3], mixed);
    EXPECT_TRUE(app::my_slot_shows(*m_screen->myColors()[3], app::SlotLook::Filled));
}

TEST_F(ColorPickerTest, TheShadeKnobSetsTheFillColorOnItsTrackAndKeepsTheLastOneBeyondIt) {
    start();
    const host::Color32 chosen = m_screen->lastActiveColor();
    m_screen->SwipeGore();
    wait(2);
    ASSERT_TRUE(m_screen->sliderVisible());
    auto& knob = component<app::MoveSlider2>("color-shade-thumb-drag");
    const host::Vec3 bar_at = knob.bar->world_position();
    const float y = ui_point("color-shade-thumb-drag").y;
    const host::Vec2 light{screen_at({bar_at.x - 0.8f, bar_at.y, 0}).x, y};
    const host::Vec2 dark{screen_at({bar_at.x + 0.8f, bar_at.y, 0}).x, y};
    press_and_move(ui_point("color-shade-thumb-drag"), light, 1);
    EXPECT_TRUE(knob.krug->active_self());
    const host::Color32 lighter = m_engine->fill_color;
    EXPECT_EQ(lighter, host::to_color32(sample(*knob.hitTex, *knob.bar, light)));
    // The active colour shows the shade at once; the bar keeps offering the pen's shades.
    auto indicator_shows = [&](host::Color32 c) {
        for (int i = 0; i < 3; ++i) {
            if (host::to_color32(m_screen->activeColorSprites()[i]->tint) != c) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(indicator_shows(lighter));
    EXPECT_EQ(host::to_color32(m_screen->activeColorSprites()[3]->tint), chosen);
    move(dark, 1);
    const host::Color32 darker = m_engine->fill_color;
    EXPECT_EQ(darker, host::to_color32(sample(*knob.hitTex, *knob.bar, dark)));
    EXPECT_LT(darker.r + darker.g + darker.b, lighter.r + lighter.g + lighter.b);
    // Past the right end (still over the bar's rounded end) the knob stops at the end and
    // the fill colour stays.
    move({screen_at({knob.maxX + 0.06f, bar_at.y, 0}).x, y}, 20);
    EXPECT_NEAR(knob.node().world_position().x, knob.maxX, 0.01f);
    EXPECT_EQ(m_engine->fill_color, darker);
    EXPECT_EQ(knob.node().local_position.z, app::k_knob_depth);
    release(dark);
    EXPECT_FALSE(knob.krug->active_self());
    EXPECT_EQ(host::to_color32(knob.zaBojuKrugVeci->tint), darker);
    EXPECT_EQ(m_engine->fill_color, darker);
    EXPECT_TRUE(indicator_shows(darker));
    EXPECT_EQ(m_screen->lastActiveColor(), chosen) << "a shade leaves the chosen pen's colour";
}

TEST_F(ColorPickerTest, TheRaisedShadePanelDrawsItsArrowDownOverItsPlate) {
    start();
    m_screen->SwipeGore();
    wait(2);
    ASSERT_TRUE(m_screen->sliderVisible());
    const host::Vec2 at = ui_point("color_shade_arrow_down");
    // The frame's pixels in a small square around the arrow's middle.
    auto around_arrow = [&] {
        frames(1);
        auto shot = m_display->renderer().screenshot();
        EXPECT_TRUE(shot.ok());
        std::vector<std::uint8_t> square;
        const int cx = static_cast<int>(at.x);
        const int cy = shot->height - static_cast<int>(at.y);
        for (int y = cy - 6; y <= cy + 6; ++y) {
            for (int x = cx - 6; x <= cx + 6; ++x) {
                const auto* p = &shot->rgba[(static_cast<std::size_t>(y) * shot->width + x) * 4];
                square.insert(square.end(), p, p + 4);
            }
        }
        return square;
    };
    const auto with_arrow = around_arrow();
    world().find("color_shade_arrow_down")->set_active(false);
    EXPECT_TRUE(with_arrow != around_arrow()) << "the arrow is drawn where it is tapped";
}

TEST_F(ColorPickerTest, TheBackKeyAndTheCloseButtonCloseThePickerOverThePaintScreen) {
    for (const char* way : {"back", "closeDialogButton"}) {
        SCOPED_TRACE(way);
        start();
        show_my_palette();
        click("Pen0");
        ASSERT_EQ(dialog(), 6);
        if (std::string(way) == "back") {
            input().key_released("back");
            frames(2);
        } else {
            click(way);
        }
        EXPECT_EQ(dialog(), -1);
        EXPECT_NE(world().find("PaintScreen"), nullptr) << "the screen beneath stays";
        EXPECT_FALSE(settings().has("myColor0"));
        // Sideways swipes, held back while the picker was open, page my palette again.
        EXPECT_TRUE(m_screen->allowSwipeLeftRight());
        const host::Vec2 from{ui_point("PalletBand").x - 60, ui_point("PalletBand").y};
        mouse_drag(from, {from.x - 150, from.y});
        EXPECT_EQ(m_screen->arrowCountMyPallete(), 1);
    }
    // A move to the next picture that is pending goes first: the picture is saved and the
    // scene is loaded again.
    start();
    tap_pixel(10, 20);
    frames(10);
    const host::Color32 filled = pixel(10, 20);
    input().key_released("d");
    frames(2);
    ASSERT_EQ(dialog(), 6);
    world().find_any("DialogsControl")->set_name("DialogsControlBefore");
    app::ScreensControlStatics::nextImage = true;
    input().key_released("back");
    frames(2);
    EXPECT_FALSE(app::ScreensControlStatics::nextImage);
    EXPECT_EQ(world().find_any("DialogsControlBefore"), nullptr);
    EXPECT_NE(world().find_any("DialogsControl"), nullptr);
    host::Texture2D saved(1, 1);
    ASSERT_TRUE(saved.load_png(data().read_file("/Progress/Photo0.png").value()).ok());
    EXPECT_EQ(saved.get_pixel32(10, 20), filled);
}

} // namespace
} // namespace app_test
