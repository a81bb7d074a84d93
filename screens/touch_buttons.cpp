/*
 * Turns pointer input into clicks on named nodes: a press stores the name it hits in rez2dKamera,
 * and a release on the same name calls ClickOn if click_allowed agrees. The derived screen
 * supplies the hooks.
 */
#include "screens/touch_buttons.h"

#include "host/renderers.h"
#include "host/world.h"
#include "session/app_statics.h"

namespace app {
namespace {

constexpr float k_button_reach = 30;

void set_pressed(host::World& world, const std::string& name, bool pressed) {
    if (name.empty()) {
        return;
    }
    if (host::Node* node = world.find(name)) {
        if (auto* animator = node->get_component<host::Animator>()) {
            animator->set_bool(std::string(k_button_pressed), pressed);
        }
    }
}

} // namespace

SoundLink* find_sound_player(host::World& world) {
    host::Node* sounds = world.find_any("Sounds");
    return sounds ? sounds->get_component<SoundLink>() : nullptr;
}

std::string TouchButtons::RaycastFunct2DCamera(host::Vec2 tach) const {
    if (!HudCamera) {
        return {};
    }
    auto hit = world().raycast(*HudCamera, tach, k_button_reach);
    return hit ? hit->node->name() : std::string();
}

// `on` is false for a press and true for a release. The release ignores `arg` and resets the node
// kept in pom, so a button is let up even when the pointer has left it.
void TouchButtons::ButtonAnim(const std::string& arg, bool on) {
    if (!on) {
        pom = arg;
        set_pressed(world(), arg, true);
    } else {
        set_pressed(world(), pom, false);
    }
}

void TouchButtons::on_shown() {
    soundCtrl = find_sound_player(world());
    shown();
}

void TouchButtons::on_hidden() {
    hidden();
}

void TouchButtons::on_frame() {
    const host::InputState& in = world().input();
    if (in.key_released("back") &&
        (m_back == BackKey::Always || !DialogsControlStatics::dialogActive)) {
        back_action();
    }
    // Tested after the back key, whose action may just have hidden this screen.
    if (!active() || pointer_ignored()) {
        return;
    }
    if (in.mouse_down) {
        rez2dKamera = RaycastFunct2DCamera(in.pointer);
        pressed();
        ButtonAnim(rez2dKamera, false);
        return;
    }
    if (in.mouse_up) {
        const std::string name = RaycastFunct2DCamera(in.pointer);
        // Two misses compare equal as empty names, so ClickOn can receive an empty string.
        if (name == rez2dKamera && click_allowed()) {
            ClickOn(name);
        }
        ButtonAnim(rez2dKamera, true);
    }
}

void TouchButtons::click_sound(const std::string& name) {
    if (!soundCtrl) {
        return;
    }
    if (m_sound == ClickSound::EveryClick ||
        (m_sound == ClickSound::ButtonNames && contains(name, "Button"))) {
        soundCtrl->PustiZvuk(0);
    }
}

} // namespace app
