#include "shell/toast_notice.h"

#include "host/camera.h"
#include "host/label_room.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/texture.h"
#include "host/world.h"

#include <algorithm>
#include <memory>

namespace app {
namespace {

// Away from every scene's content, so the notice's camera sees nothing else (on its own
// layer too).
constexpr host::Vec3 k_place{-500, -500, 0};
constexpr float k_width = 4.9f;
constexpr float k_height = 0.9f;
constexpr float k_above_bottom = 1.75f;
// The notice's own art: a rounded dark band; a plain band of its colour when it is missing.
constexpr const char* k_art = "UI/dialogs/toast";
const host::Color k_plain{0.40f, 0.27f, 0.24f, 0.95f};
const host::Color k_text{1, 1, 1, 1};

} // namespace

ToastNotice& ToastNotice::create(host::World& world) {
    host::Node& root = world.kept_root().add_child("ToastNotice");
    root.local_position = k_place;
    host::Node& eye = root.add_child("Camera");
    eye.local_position = {0, 0, -10};
    auto& camera = eye.add_component<host::Camera>();
    camera.layer_mask = 1u << k_layer;
    camera.depth = 1000;
    camera.clear = host::ClearMode::Nothing;

    host::Node& panel = root.add_child("Panel");
    panel.layer = k_layer;
    panel.local_position = {0, -camera.orthographic_size + k_above_bottom, 0};
    auto& backdrop = panel.add_component<host::SpriteRenderer>();
    backdrop.size = {k_width, k_height};
    backdrop.tint = k_plain;
    if (auto art = world.resources().picture(k_art)) {
        backdrop.texture = std::move(art);
        backdrop.tint = {1, 1, 1, 1};
    }
    host::Node& text = panel.add_child("Text");
    text.layer = k_layer;
    text.local_position = {0, 0, -0.01f};
    auto& label = text.add_component<host::TextLabel>();
    label.char_size = 0.26f;
    label.color = k_text;
    label.sort_order = 1;
    // Inside the band's rounded ends, on two lines where the notice is long. The art's band is
    // 788 x 118 of its 820 x 150 pixels, a little above its middle (the shadow is below).
    auto& room = text.add_component<host::LabelRoom>();
    room.room = {{0, k_height * 0.04f}, {k_width * 0.86f, k_height * 0.78f}};
    text.local_position.y = room.room.center.y;
    label.max_width = room.room.size.x;
    label.max_height = room.room.size.y;
    label.max_lines = 2;

    auto& toast = root.add_component<ToastNotice>();
    toast.m_panel = &panel;
    toast.m_backdrop = &backdrop;
    toast.m_label = &label;
    toast.m_backdrop_alpha = backdrop.tint.a;
    panel.set_active(false);
    return toast;
}

void ToastNotice::show(const std::string& text, double seconds) {
    m_label->text = text;
    set_opacity(1);
    m_panel->set_active(true);
    stop_routines("hide_after");
    start_routine("hide_after", hide_after(seconds));
}

bool ToastNotice::showing() const {
    return m_panel->active_self();
}

const std::string& ToastNotice::text() const {
    return m_label->text;
}

host::Routine show_then_fade(host::World& world, double shown, double fade,
                             std::function<void(float)> set_opacity) {
    co_await host::seconds(shown - fade);
    const double fade_from = world.time().since_start;
    for (;;) {
        const double t = (world.time().since_start - fade_from) / fade;
        if (t >= 1) {
            break;
        }
        set_opacity(1 - static_cast<float>(t));
        co_await host::next_frame();
    }
}

host::Routine ToastNotice::hide_after(double seconds) {
    co_await show_then_fade(world(), seconds, k_fade_seconds,
                            [this](float opacity) { set_opacity(opacity); });
    m_panel->set_active(false);
}

void ToastNotice::set_opacity(float opacity) {
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    // Scaled from the stored alpha, not the current one, so repeated calls do not compound.
    m_backdrop->tint.a = m_backdrop_alpha * opacity;
    m_label->color.a = k_text.a * opacity;
}

} // namespace app
