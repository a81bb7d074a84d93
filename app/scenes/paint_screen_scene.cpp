// The paint screen's scene: the picture band with its cameras and the painting engine, the
// header, the palette tray with its three palettes, the chooser, the shade panel, the
// tutorial's hints and caption, all laid out for a 9:16 screen whose height the interface
// camera shows as 10 units around x 100.

#include "app/scenes/palette_data.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "engine/paint_control_logic.h"
#include "fitting/camera_rect.h"
#include "host/camera.h"
#include "host/renderers.h"
#include "host/texture.h"
#include "host/world.h"
#include "paint_screen/paint_screen.h"
#include "paint_screen/tutorial_text.h"

#include <algorithm>

namespace app::scenes {
namespace {

// The paint surface: 10.5 x 10.5 world units centred at the origin. The picture camera's
// band is 0.75 of the screen's height on a 9:16 screen, so at zoom 7 the picture fills the
// band's width.
constexpr float k_surface = 10.5f;
constexpr float k_ui_x = 100;
const host::Color k_band{0.95f, 0.93f, 0.89f, 1};
const host::Color k_ink{0.30f, 0.22f, 0.20f, 1};
const host::Color k_idle_memory{0.92f, 0.92f, 0.92f, 1};

// The palette tray: everything the user touches lies below y -2.6, under the line below which
// the engine leaves presses to the interface.
constexpr float k_tray_top = -2.6f;
constexpr float k_dots_y = -2.86f;
constexpr float k_pen_rows[2] = {-3.55f, -4.15f};
constexpr float k_pen_cell = 0.6f;
// The right column: the eyedropper over the active colour, and the palette chooser.
constexpr float k_eyedropper_y = -3.3f;
constexpr float k_chooser_y = -4.2f;
constexpr float k_pens_x = k_ui_x - 0.41f; // centre of the five pen columns
constexpr float k_side_x = 2.3f;           // the right column, from the centre
// Depth of the controls that lie in front of the sliding pens.
constexpr float k_front = -0.3f;

host::Node& add_art_button(host::World& world, host::Node& parent, const std::string& name,
                           const std::string& art, host::Vec3 at, float scale = 1, int order = 5) {
    auto& sprite = add_art(world, parent, name, art, at, k_layer_ui, order, scale);
    sprite.node().add_component<host::BoxCollider>().size = {sprite.size.x, sprite.size.y, 0};
    return sprite.node();
}

// A button with a press look: it shrinks a little while held.
host::Node& add_pressable(host::World& world, host::Node& parent, const std::string& name,
                          const std::string& art, host::Vec3 at, float scale = 1, int order = 5) {
    host::Node& n = add_art_button(world, parent, name, art, at, scale, order);
    add_press_look(n, 0.88f);
    return n;
}

host::TextLabel& add_label(host::Node& parent, const std::string& name, host::Vec3 at,
                           float char_size) {
    return add_text(parent, name, at, char_size, k_ink, 8);
}

// A pen: the slot with its idle and selected looks drawn from the pen art.
host::Node& add_pen(host::World& world, host::Node& parent, int index, host::Vec3 at,
                    host::Color tint) {
    host::Node& slot =
        add_slot(parent, "Pen" + std::to_string(index), at, k_pen_cell, tint, k_layer_ui);
    host::Node& looks = *slot.child(0);
    const char* art[2] = {"UI/pens/pen", "UI/pens/pen_selected"};
    for (int i = 0; i < 2; ++i) {
        auto* s = looks.child(i)->get_component<host::SpriteRenderer>();
        s->texture = ui_texture(world, art[i]);
        s->size = {0.6f, 0.6f};
        s->sort_order = 6;
    }
    return slot;
}

// An own-palette slot: empty, selected and filled looks.
host::Node& add_my_slot(host::World& world, host::Node& parent, int index, host::Vec3 at) {
    host::Node& slot = parent.add_child("Pen" + std::to_string(index));
    slot.local_position = at;
    slot.layer = k_layer_ui;
    slot.add_component<host::BoxCollider>().size = {k_pen_cell, k_pen_cell, 0};
    host::Node& looks = slot.add_child("looks");
    const char* art[3] = {"UI/pens/slot_empty", "UI/pens/pen_selected", "UI/pens/pen"};
    const char* names[3] = {"empty", "selected", "filled"};
    for (int i = 0; i < 3; ++i) {
        auto& s = add_sprite(looks, names[i], {0, 0, 0}, {0.6f, 0.6f}, {1, 1, 1, 1}, k_layer_ui, 6);
        s.texture = ui_texture(world, art[i]);
        s.node().set_active(i == 0);
    }
    return slot;
}

host::Vec3 pen_place(int i) {
    return {static_cast<float>(i % 5 - 2) * k_pen_cell, k_pen_rows[i / 5], 0};
}

// One palette: a holder, its slider, and pages 7 units apart with ten pens each, made by
// `make_pen` (page, index in page, position), handed to the palette's strip. The pages start
// as the strip's ring keeps them: those that would lie past the window's high end wait at the
// low end instead (the last pages of the ring sit just left of page 0), so that stepping back
// from page 0 shows the last page. The slider rests at y -3.53, where the screen puts it when
// it shows the picked colours.
template <typename MakePen>
void build_strip(host::Node& parent, const std::string& name, int pages, PaletteStrip& strip,
                 MakePen make_pen) {
    constexpr float k_slider_y = -3.53f;
    const float low = strip.ring().low;
    const float high = strip.ring().high;
    host::Node& holder = parent.add_child(name);
    holder.local_position = {k_pens_x, 0, 0};
    host::Node& slider = holder.add_child(name + "Slider");
    slider.local_position = {0, k_slider_y, 0};
    const float ring = 7.0f * static_cast<float>(pages);
    std::vector<host::Node*> page_nodes;
    for (int p = 0; p < pages; ++p) {
        host::Node& page = slider.add_child(name + "Page" + std::to_string(p));
        float x = 7.0f * static_cast<float>(p);
        if (k_pens_x + x > high && k_pens_x + x - ring >= low) {
            x -= ring;
        }
        page.local_position = {x, -k_slider_y, 0};
        page_nodes.push_back(&page);
        for (int i = 0; i < 10; ++i) {
            make_pen(page, p, i, pen_place(i));
        }
    }
    strip.attach(holder, slider, std::move(page_nodes));
}

// A node with two children, the normal (or idle) look first, the other shown instead.
host::Node& add_two_looks(host::World& world, host::Node& parent, const std::string& name,
                          host::Vec3 at, const std::string& first, const std::string& second,
                          float scale) {
    host::Node& n = parent.add_child(name);
    n.local_position = at;
    n.layer = k_layer_ui;
    add_art(world, n, "normal", first, {0, 0, 0}, k_layer_ui, 6, scale);
    add_art(world, n, "selected", second, {0, 0, 0}, k_layer_ui, 6, scale).node().set_active(false);
    return n;
}

void build_header(host::World& world, host::Node& paint, PaintScreen& screen, FrameNodes& frame) {
    host::Node& header = paint.add_child("Header");
    const float y = 4.66f;
    host::Node& back =
        add_pressable(world, header, "BackButton", "UI/buttons/back", {k_ui_x - 2.2f, y, 0}, 0.62f);
    add_pressable(world, header, "UndoButton", "UI/buttons/undo", {k_ui_x - 1.25f, y, 0}, 0.62f);
    add_pressable(world, header, "ResetButton", "UI/buttons/reset", {k_ui_x - 0.45f, y, 0}, 0.62f);
    host::Node& music_button = add_pressable(world, header, "MusicButton", "UI/buttons/music_on",
                                             {k_ui_x + 0.45f, y, 0}, 0.62f);
    // The switch's two looks: the button's own art is the "on" look, a child the "off" one.
    auto* on_look = music_button.get_component<host::SpriteRenderer>();
    host::Node& on = music_button.add_child("on");
    on.layer = k_layer_ui;
    auto& on_sprite = on.add_component<host::SpriteRenderer>();
    on_sprite.texture = on_look->texture;
    on_sprite.size = on_look->size;
    on_sprite.sort_order = 6;
    on_look->texture = nullptr;
    on_look->tint = {1, 1, 1, 0};
    add_art(world, music_button, "off", "UI/buttons/music_off", {0, 0, 0}, k_layer_ui, 6, 0.62f);
    screen.music_switch().attach({&on, music_button.find_in_children("off")});
    add_pressable(world, header, "ShareButton", "UI/buttons/share", {k_ui_x + 1.25f, y, 0}, 0.62f);
    host::Node& settings = add_pressable(world, header, "SettingsButton", "UI/buttons/settings",
                                         {k_ui_x + 2.2f, y, 0}, 0.62f);
    frame.header_buttons = {&back, &settings};
}

// The corner ornaments sit on the screen's edges; each art is offset inwards from its node.
void build_corners(host::World& world, host::Node& paint, FrameNodes& frame) {
    struct Corner {
        const char* name;
        const char* art;
        float y;
        float inward; // +1 from the left edge, -1 from the right edge
        host::Node** field;
    };
    const float half = 260.0f / k_art_pixels_per_unit * 0.5f / 2;
    const Corner corners[] = {
        {"coska_goreLevo", "UI/ornaments/corner_top_left", 4.33f - half, 1, &frame.top_left},
        {"coska_doleLevo", "UI/ornaments/corner_bottom_left", k_tray_top + half, 1,
         &frame.bottom_left},
        {"coska_goreDesno", "UI/ornaments/corner_top_right", 4.33f - half, -1, &frame.top_right},
        {"coska_doleDesno", "UI/ornaments/corner_bottom_right", k_tray_top + half, -1,
         &frame.bottom_right},
    };
    for (const Corner& c : corners) {
        host::Node& n = paint.add_child(c.name);
        n.local_position = {k_ui_x + 2.8125f * -c.inward, c.y, 0.5f};
        add_art(world, n, "art", c.art, {c.inward * half, 0, 0}, k_layer_ui, 3, 0.5f);
        *c.field = &n;
    }
}

void build_palettes(host::World& world, host::Node& tray, PaintScreen& screen) {
    PenSet& pens = screen.pens();
    // The standard palette: 22 pages of standard pens, then the recent and picked colours.
    pens.standard_pens().assign(240, nullptr);
    build_strip(tray, "Cetke", 24, screen.standard_strip(),
                [&](host::Node& page, int p, int i, host::Vec3 at) {
                    const int pen = p * 10 + i;
                    const host::Color tint =
                        pen < 220 ? host::to_color(k_standard_pen_colors[pen]) : k_idle_memory;
                    pens.standard_pens()[pen] = &add_pen(world, page, pen, at, tint);
                });
    screen.recent_memory().attach(screen.palletCetke()[22]);
    screen.picked_memory().attach(screen.palletCetke()[23]);
    // The shades palette: 12 pages of muted families.
    const std::vector<host::Color32> shades = shade_pen_colors();
    pens.shade_colors() = shades;
    pens.shade_pens().assign(shades.size(), nullptr);
    build_strip(tray, "Shades", 12, screen.shades_strip(),
                [&](host::Node& page, int p, int i, host::Vec3 at) {
                    const int pen = p * 10 + i;
                    pens.shade_pens()[pen] =
                        &add_pen(world, page, pen, at, host::to_color(shades[pen]));
                });
    // My palette: 50 slots on 5 pages.
    std::vector<host::Node*> my_slots(50, nullptr);
    build_strip(tray, "MyColors", 5, screen.my_strip(),
                [&](host::Node& page, int p, int i, host::Vec3 at) {
                    my_slots[static_cast<std::size_t>(p * 10 + i)] =
                        &add_my_slot(world, page, p * 10 + i, at);
                });
    screen.my_palette().attach(std::move(my_slots));
    pens.standard_colors().assign(k_standard_pen_colors.begin(), k_standard_pen_colors.end());
}

// The parts of the palette tray that others move or hide.
struct TrayParts {
    host::Node& navigation; // the navigation dots, hidden while the palette chooser is open
    host::Node& footer;     // the footer, which moves with the shade panel
};

TrayParts build_navigation(host::World& world, host::Node& tray, PaintScreen& screen,
                           SceneTexts& texts) {
    host::Node& nav = tray.add_child("Navigation");
    // The dots' parent is placed by the screen for each palette; this offset centres the 24
    // dots of the standard palette over the pens.
    nav.local_position = {k_pens_x - (-0.6f + 11.5f * 0.15f), k_dots_y + 4.176f, 0};
    host::Node& dots = nav.add_child("NavDots");
    dots.local_position = {-0.6f, -4.176f, 0};
    for (int i = 0; i < 24; ++i) {
        host::Node& dot = dots.add_child("Dot" + std::to_string(i));
        dot.local_position = {0.15f * static_cast<float>(i), 0, 0};
        dot.layer = k_layer_ui;
        add_art(world, dot, "idle", "UI/dots/dot", {0, 0, 0}, k_layer_ui, 6, 0.45f);
        add_art(world, dot, "current", "UI/dots/dot_current", {0, 0, 0}, k_layer_ui, 6, 0.45f)
            .node()
            .set_active(false);
        screen.nav.push_back(&dot);
    }
    const float arrows_y = (k_pen_rows[0] + k_pen_rows[1]) / 2;
    // The arrows and the right column lie in front of the pens, which slide past them while
    // the strip moves.
    add_pressable(world, tray, "LeftArrowButton", "UI/buttons/arrow_left",
                  {k_pens_x - 2.5f * k_pen_cell - 0.35f, arrows_y, k_front}, 0.6f, 12);
    add_pressable(world, tray, "RightArrowButton", "UI/buttons/arrow_right",
                  {k_pens_x + 2.5f * k_pen_cell + 0.35f, arrows_y, k_front}, 0.6f, 12);
    // The footer names the palette or page; it slides away when the shade panel comes up.
    host::Node& footer = tray.add_child("footerObject");
    footer.local_position = {0, -0.68f, 0};
    auto& plate = add_art(world, footer, "plate", "UI/panels/footer", {k_pens_x, -4.04f, 0},
                          k_layer_ui, 2, 0.62f);
    // The text on the plate's face, which lies above the plate's shadow.
    const host::LocalBox face = in_parent(art_box(plate, 40, 10, 620, 84), plate.node());
    screen.footerText = &add_label(footer, "footerText", {k_pens_x, face.center.y, 0}, 0.2f);
    fit_in_room(*screen.footerText, face);
    texts.add(*screen.footerText, 86);
    return {nav, footer};
}

void build_chooser(host::World& world, host::Node& tray, host::Node& navigation,
                   PaintScreen& screen, SceneTexts& texts) {
    ChooserNodes nodes;
    nodes.navigation = &navigation;
    // The toggle sits at the right edge of the screen; its art is offset inwards. The three
    // mode buttons fan out over the pens, which ignore taps while the chooser is open.
    host::Node& wrap = tray.add_child("ColorPaletteChooserWrap");
    wrap.local_position = {k_ui_x + 2.8125f, k_chooser_y, 0};
    wrap.layer = k_layer_ui;
    const float inward = -(2.8125f - k_side_x);
    auto& toggle = wrap.add_component<host::BoxCollider>();
    toggle.center = {inward, 0, k_front};
    toggle.size = {0.8f, 0.8f, 0};
    auto& icon =
        add_art(world, wrap, "chooser", "UI/palette/chooser", {inward, 0, 0}, k_layer_ui, 5, 0.8f);
    // While the chooser is open a panel behind the mode buttons covers the pens.
    const float fan_y = (k_pen_rows[0] + k_pen_rows[1]) / 2 - k_chooser_y;
    const float fan_x = k_pens_x - (k_ui_x + 2.8125f);
    host::Node& fan = wrap.add_child("ChooserFan");
    fan.layer = k_layer_ui;
    auto& panel = add_art(world, fan, "ChooserPanel", "UI/panels/shade_panel",
                          {fan_x, fan_y, -0.15f}, k_layer_ui, 9);
    panel.size = {4.1f, 1.3f};
    panel.node().set_active(false);
    auto& anim1 = fan.add_component<host::Animator>();
    host::Animator::Binding show_panel;
    show_panel.parameter = "OkiniPrvuAnimaciju";
    show_panel.show_child = "ChooserPanel";
    anim1.bindings.push_back(show_panel);
    nodes.animations[0] = &anim1;
    (void)icon;
    // Animations 2 and 5 belong to the backdrop that opens and closes behind the buttons.
    host::Node& backdrop = wrap.add_child("ChooserBackdrop");
    backdrop.layer = k_layer_ui;
    nodes.animations[1] = &backdrop.add_component<host::Animator>();
    nodes.animations[4] = &wrap.add_child("ChooserClose").add_component<host::Animator>();

    struct Mode {
        const char* name;
        const char* art;
        const char* label;
        int entry;
        float x; // from the middle of the pens
        int animation;
        host::Node** button;
        host::Node** text;
    };
    const Mode modes[] = {
        {"MyPalleteButton", "UI/palette/mode_mine", "myPaletteText", 83, 1.2f, 2,
         &nodes.mine_button, &nodes.mine_text},
        {"ShadesButton", "UI/palette/mode_shades", "shadesText", 82, 0, 3, &nodes.shades_button,
         &nodes.shades_text},
        {"StandardButton", "UI/palette/mode_standard", "standardText", 81, -1.2f, 5,
         &nodes.standard_button, &nodes.standard_text},
    };
    for (const Mode& m : modes) {
        host::Node& button =
            add_art_button(world, wrap, m.name, m.art, {fan_x + m.x, fan_y + 0.12f, -0.3f}, 0.95f);
        button.get_component<host::SpriteRenderer>()->sort_order = 10;
        button.get_component<host::BoxCollider>()->set_enabled(false);
        add_scale_binding(button, "PokreniTrecuAnimaciju", 1, 0, 14);
        nodes.animations[static_cast<std::size_t>(m.animation)] =
            button.get_component<host::Animator>();
        *m.button = &button;
        host::TextLabel& label =
            add_text(wrap, m.label, {fan_x + m.x, fan_y - 0.45f, -0.3f}, 0.17f, k_ink, 11);
        // Under its button, within its column and the panel behind the buttons.
        fit_in_room(
            label,
            edges_box(fan_x + m.x - 0.58f, fan_y - 0.64f, fan_x + m.x + 0.58f, fan_y - 0.26f), 2,
            {m.name});
        texts.add(label, m.entry);
        label.node().set_active(false);
        *m.text = &label.node();
    }
    nodes.toggle = &wrap;
    screen.palette_chooser().attach(nodes);
}

// The active colour, shown around the eyedropper button: a disc and two half circles.
void build_active_color(host::World& world, host::Node& tray, PaintScreen& screen) {
    const float ix = k_ui_x + k_side_x;
    const float iy = k_eyedropper_y;
    const char* parts[4] = {"UI/tint/active_bg", "UI/tint/half_circle_bottom",
                            "UI/tint/half_circle_top", "UI/wheel/shade_bar"};
    const char* names[4] = {"color_bg_active", "shade_half_circle_bottom", "shade_half_circle_top",
                            "color_shade_gradient"};
    for (int i = 0; i < 3; ++i) {
        const float dy = i == 1 ? -0.13f : i == 2 ? 0.13f : 0;
        screen.active_color().sprites()[static_cast<std::size_t>(i)] =
            &add_art(world, tray, names[i], parts[i], {ix, iy + dy, 0.2f}, k_layer_ui, 11, 0.5f);
    }
    (void)parts[3];
}

void build_shade_panel(host::World& world, host::Node& tray, host::Node& footer,
                       PaintScreen& screen, SceneTexts& texts) {
    // The panel rests below the screen and rises over the pens.
    host::Node& panel = tray.add_child("testZaAnim");
    panel.local_position = {0, -5.5f, -0.5f};
    panel.layer = k_layer_ui;
    const float drop = -0.25f;
    // The plate takes the presses that would otherwise reach the pens beneath it; its name
    // makes a drag on it a swipe, so that the panel can be swiped down again.
    auto& plate = add_art(world, panel, "ShadePalletPlate", "UI/panels/shade_panel",
                          {k_ui_x, drop, 0}, k_layer_ui, 7);
    plate.node().add_component<host::BoxCollider>().size = {plate.size.x, plate.size.y, 0};
    // The bar whose colours the shade knob samples: the shade gradient, tinted with the colour.
    host::Node& bar = panel.add_child("ShadeBar");
    bar.local_position = {k_ui_x, drop + 0.1f, -0.1f};
    add_art(world, bar, "track", "UI/wheel/shade_track", {0, 0, 0}, k_layer_ui, 8, 0.55f);
    screen.active_color().sprites()[3] =
        &add_art(world, bar, "color_shade_gradient", "UI/wheel/shade_bar", {0, 0, -0.05f},
                 k_layer_ui, 9, 0.55f);
    host::Node& levo = bar.add_child("levo");
    levo.local_position = {-2.45f, 0, 0};
    host::Node& desno = bar.add_child("desno");
    desno.local_position = {2.45f, 0, 0};
    host::Node& knob_holder = bar.add_child("ShadeKnob");
    host::Node& knob = add_art_button(world, knob_holder, "color-shade-thumb-drag",
                                      "UI/wheel/slider_knob", {0, 0, -0.2f}, 0.6f);
    auto& magnifier = add_art(world, knob_holder, "krug", "UI/wheel/magnifier", {0, 0.55f, -0.3f},
                              k_layer_ui, 12, 0.6f);
    magnifier.node().set_active(false);
    screen.shade_panel().attach_knob(&knob, &magnifier.node());
    // Under the bar's two ends, clear of the handle in the middle.
    const struct {
        const char* name;
        float side;
        int entry;
    } ends[] = {{"LighterText", -1, 114}, {"DarkerText", 1, 115}};
    for (const auto& e : ends) {
        auto& label =
            add_label(panel, e.name, {k_ui_x + 2.0f * e.side, drop - 0.45f, -0.1f}, 0.17f);
        const float inner = k_ui_x + 0.45f * e.side;
        const float outer = k_ui_x + 2.7f * e.side;
        fit_in_room(
            label,
            edges_box(std::min(inner, outer), drop - 0.7f, std::max(inner, outer), drop - 0.22f), 1,
            {"ShadeBar", "scroller"});
        texts.add(label, e.entry);
    }
    // Drawn over the plate, as it lies in front of it for taps.
    add_pressable(world, panel, "color_shade_arrow_down", "UI/buttons/arrow_down",
                  {k_ui_x, drop + 0.58f, -0.2f}, 0.5f, 10);
    auto& scroller = add_art(world, panel, "scroller", "UI/panels/scroller",
                             {k_ui_x, drop - 0.62f, -0.1f}, k_layer_ui, 9, 0.6f);
    scroller.node().set_active(false);
    screen.shade_panel().attach(panel, footer, scroller.node());
}

void build_tutorial(host::World& world, host::Node& paint, PaintScreen& screen, SceneTexts& texts) {
    // The hints ride on a group pinned to the screen's right edge; the long-tap hint is pinned
    // to the left edge and mirrored there, pointing at the undo button.
    host::Node& group = paint.add_child("Tutorial");
    group.local_position = {k_ui_x + 2.8125f, 0, -1};
    struct Hint {
        const char* name;
        const char* art;
        host::Vec3 at; // from the screen's centre
        host::Node** field;
    };
    const Hint hints[] = {
        {"TutorialTap", "UI/hints/tap", {0.3f, 0.4f, 0}, &screen.TutorialTap},
        {"TutorialPinch", "UI/hints/pinch", {0.2f, 0.6f, 0}, &screen.TutorialPinch},
        {"TutorialSwipeLevoDesno",
         "UI/hints/swipe_sideways",
         {-0.4f, -3.7f, 0},
         &screen.TutorialSwipeLevoDesno},
        {"TutorialSwipeGoreDole",
         "UI/hints/swipe_up",
         {-0.4f, -3.6f, 0},
         &screen.TutorialSwipeGoreDole},
        {"TutorialSwipeDoleGore",
         "UI/hints/swipe_down",
         {-0.4f, -3.6f, 0},
         &screen.TutorialSwipeDoleGore},
    };
    for (const Hint& h : hints) {
        auto& art = add_art(world, group, h.name, h.art, {h.at.x - 2.8125f, h.at.y, 0}, k_layer_ui,
                            30, 0.8f);
        art.node().set_active(false);
        *h.field = &art.node();
    }
    host::Node& long_tap = paint.add_child("TutorialLongTap");
    long_tap.local_position = {k_ui_x - 2.8125f, 4.0f, -1};
    long_tap.local_scale = {-0.7f, 0.7f, 0.7f};
    // Mirrored: a negative offset here lies to the right of the left edge.
    add_art(world, long_tap, "hand", "UI/hints/hold", {-2.3f, -0.05f, 0}, k_layer_ui, 30, 1);
    long_tap.set_active(false);
    screen.TutorialLongTap = &long_tap;
    screen.Tutorial = &group;

    // The caption box slides up from below its place each time it is shown; its holder lifts
    // that place to just above the palette tray.
    host::Node& holder = paint.add_child("TutorialCaption");
    holder.local_position = {0, 1.35f, 0};
    host::Node& caption = holder.add_child("TutorialText");
    caption.local_position = TutorialText::k_rest_at;
    caption.layer = k_layer_ui;
    auto& box =
        add_art(world, caption, "box", "UI/hints/caption", {0, 0, 0}, k_layer_ui, 31, 0.98f);
    auto& text = add_text(caption, "text", {0.3f, 0, -0.05f}, 0.2f, k_ink, 33);
    // Inside the dashes, right of the badge.
    fit_in_room(text, in_parent(art_box(box, 130, 28, 926, 170), box.node()), 2,
                {"tutInfo", "tutCompleted"});
    texts.add(text, 103);
    auto& info = add_art(world, caption, "tutInfo", "UI/hints/info_badge", {-2.05f, 0, -0.05f},
                         k_layer_ui, 32, 0.6f);
    auto& done = add_art(world, caption, "tutCompleted", "UI/hints/completed_badge",
                         {-2.05f, 0, -0.05f}, k_layer_ui, 32, 0.4f);
    done.node().set_active(false);
    caption.add_component<TutorialText>();
    caption.set_active(false);
    screen.TutorialTextNode = &caption;
    screen.tutInfo = &info.node();
    screen.tutCompleted = &done.node();
}

// The eyedropper: its button in the right column, its controls and loupe.
void build_eyedropper(host::World& world, host::Node& paint, host::Node& tray,
                      PaintControlLogic& engine, PaintScreen& screen) {
    host::Node& button = tray.add_child("pipetaButton");
    add_pressable(world, button, "PipetaGO", "UI/buttons/eyedropper",
                  {k_ui_x + k_side_x, k_eyedropper_y, k_front}, 0.42f, 13);
    host::Node& controls = tray.add_child("pipeta");
    add_pressable(world, controls, "DoneButton", "UI/buttons/eyedropper_done",
                  {k_ui_x + k_side_x, k_eyedropper_y, k_front}, 0.42f, 13);
    add_pressable(world, controls, "CancelButton", "UI/buttons/eyedropper_cancel",
                  {k_ui_x + k_side_x, k_eyedropper_y + 0.52f, k_front}, 0.42f, 13);
    controls.set_active(false);
    host::Node& loupe = paint.add_child("pipetaKrug");
    add_art(world, loupe, "frame", "UI/eyedropper/loupe", {0, 0, 0}, k_layer_ui, 20);
    engine.loupe_swatches = {
        &add_art(world, loupe, "colour", "UI/eyedropper/loupe_fill", {0, -0.13f, 0}, k_layer_ui,
                 22),
        &add_art(world, loupe, "ring", "UI/eyedropper/loupe_ring", {0, -0.13f, 0}, k_layer_ui, 23)};
    loupe.set_active(false);
    engine.pipetaButton = &button;
    engine.pipeta = &controls;
    engine.pipetaKrug = &loupe;
    screen.pipetaGO = &button;
}

// The tool buttons: only the bucket, the one tool that changes what a tap does, is shown;
// the others exist for the dispatcher and stay hidden.
void build_tools(host::World& world, host::Node& tray, PaintScreen& screen) {
    host::Node& tools = tray.add_child("Tools");
    const char* tool_names[6] = {"BrushButton",   "EraseButton",       "BucketButton",
                                 "PatternButton", "WatterColorButton", "StickerButton"};
    const char* tool_art[6] = {"brush", "eraser", "bucket", "pattern", "spray", "sticker"};
    for (int i = 0; i < 6; ++i) {
        host::Node& tool =
            add_two_looks(world, tools, tool_names[i], {k_ui_x - 2.4f, -4.7f, 0},
                          std::string("UI/tools/") + tool_art[i],
                          std::string("UI/tools/") + tool_art[i] + "_selected", 0.5f);
        tool.add_component<host::BoxCollider>().size = {0.5f, 0.5f, 0};
        tool.set_active(i == 2);
        screen.buttons.push_back(&tool);
    }
}

} // namespace

PaintScreen& build_paint_screen(host::World& world, host::Node& screens, host::Camera& main_cam,
                                host::Camera& hud, SceneTexts& texts) {
    host::Node& paint = screens.add_child("PaintScreen");
    auto& screen = paint.add_component<PaintScreen>();

    // The picture band and its camera; the view blockers ride on the camera.
    auto& rt = add_camera(paint, "rtCamera", {0, 0, -10}, 7, 0, k_layer_picture);
    rt.viewport = {0, 0.19f, 1, 0.75f};
    rt.background = k_band;
    rt.node().add_component<CameraRect>().camera = &rt;
    host::Node& col_top = rt.node().add_child("colTop");
    col_top.add_component<host::BoxCollider>().size = {40, 7.3333f, 1};
    host::Node& col_bottom = rt.node().add_child("colBottom");
    col_bottom.add_component<host::BoxCollider>().size = {40, 7.3333f, 1};

    host::Node& plane = paint.add_child("plane");
    plane.layer = k_layer_picture;
    host::Node& surface = plane.add_child("PaintPlaneCol");
    surface.layer = k_layer_picture;
    auto& quad = surface.add_component<host::TexturedQuad>();
    quad.size = {k_surface, k_surface};
    quad.material = std::make_shared<host::Material>();
    quad.material->main_texture =
        std::make_shared<host::Texture2D>(1024, 1024, host::Color32{255, 255, 255, 255});
    surface.add_component<host::BoxCollider>().size = {k_surface, k_surface, 0};

    host::Node& engine_node = paint.add_child("PaintEngine");
    auto& engine = engine_node.add_component<PaintControlLogic>();
    engine.mainCam = &main_cam;
    engine.HUDCamera = &hud;
    engine.rtCamera = &rt;
    engine.plane = &plane;
    engine.paintPlane = &surface;
    engine.colTop = &col_top;
    engine.colBottom = &col_bottom;
    engine.paintScreen = &screen;
    engine.tutorial = &screen.tutorial_guide();
    engine.whiteColor = {255, 255, 255, 255};

    FrameNodes frame;
    build_header(world, paint, screen, frame);
    build_corners(world, paint, frame);
    screen.frame_layout().attach(frame);

    // The palette tray and the palette area behind it, on which a drag may be a swipe.
    host::Node& tray = paint.add_child("PaletteTray");
    auto& plate = add_art(world, tray, "PalletBand", "UI/panels/palette_tray",
                          {k_ui_x, (k_tray_top - 5) / 2, 1}, k_layer_ui, 0);
    plate.size = {5.625f, k_tray_top + 5};
    plate.node().add_component<host::BoxCollider>().size = {plate.size.x, plate.size.y, 0};
    screen.palette_swipes().attach(&plate.node());
    build_palettes(world, tray, screen);
    const TrayParts parts = build_navigation(world, tray, screen, texts);
    build_chooser(world, tray, parts.navigation, screen, texts);
    build_active_color(world, tray, screen);
    build_shade_panel(world, tray, parts.footer, screen, texts);

    build_eyedropper(world, paint, tray, engine, screen);
    build_tools(world, tray, screen);

    build_tutorial(world, paint, screen, texts);
    engine.TutorialSwipeGoreDole = screen.TutorialSwipeGoreDole;

    screen.paintControl = &engine;
    screen.HudCamera = &hud;
    return screen;
}

} // namespace app::scenes
