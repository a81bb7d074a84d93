#pragma once

// The touch buttons that every screen and dialog uses. A button is a node with a collider and
// a unique name, drawn by the interface camera. Each frame the component reads the back key
// and the primary pointer: a press hit-tests the pointer, remembers the node and shows its
// pressed look; a release over the same node hands the node's name to the component's click
// dispatcher. Nothing happens while the pointer is held or moved.
//
// A component takes part by deriving from TouchButtons and giving its rules: when the back
// key acts and what it does, which clicks play the click sound, any extra click condition,
// and its dispatcher. Screens with a handler of their own (the paint screen) keep only the
// hit test and the press looks from here.

#include "engine/engine_links.h"
#include "host/math.h"
#include "host/node.h"
#include "screens/navigation.h"

#include <string>
#include <string_view>

namespace host {
class Camera;
}

namespace app {

// When a component acts on a release of the back key.
enum class BackKey { Always, WhileNoDialog };

// Which clicks play the click sound (sound 0) before the dispatcher's rules.
enum class ClickSound { ButtonNames, EveryClick, Never };

// The animator parameter of a press look.
inline constexpr std::string_view k_button_pressed = "buttonPressed";

class TouchButtons : public host::Component {
public:
    host::Camera* HudCamera = nullptr;
    std::string rez2dKamera; // the node hit by the last press; empty when it hit nothing
    std::string pom;         // the node whose pressed look was last switched on
    NavigationLink* dialogCon = nullptr; // the dialog switcher
    SoundLink* soundCtrl = nullptr;      // looked up on "Sounds" each time the node is shown

    // The name of the nearest node under a screen point (pixels), within 30 world units of the
    // interface camera, or the empty string.
    [[nodiscard]] std::string RaycastFunct2DCamera(host::Vec2 tach) const;
    // With `on` false, shows `arg` pressed and remembers it in `pom`; with `on` true, releases
    // the node remembered in `pom`. Names without a node or a press look are skipped.
    void ButtonAnim(const std::string& arg, bool on);
    // The click dispatcher.
    virtual void ClickOn(const std::string& boxName) = 0;

    void on_shown() override;
    void on_hidden() override;
    // The shared handler: back key, then a press or a release.
    void on_frame() override;

protected:
    TouchButtons(BackKey back, ClickSound sound) : m_back(back), m_sound(sound) {}

    // What the back key does.
    virtual void back_action() {}
    // Called at a press that the handler takes, before the hit test's result is used.
    virtual void pressed() {}
    // An extra condition a release must meet to click, beyond hitting the pressed node.
    [[nodiscard]] virtual bool click_allowed() { return true; }
    // Whether the pointer is ignored altogether in this frame.
    [[nodiscard]] virtual bool pointer_ignored() { return false; }
    // Notices for the component's own show and hide work.
    virtual void shown() {}
    virtual void hidden() {}

    // Plays the click sound for `name` under this component's rule.
    void click_sound(const std::string& name);

private:
    BackKey m_back;
    ClickSound m_sound;
};

// The sound player on the node "Sounds", when there is one.
[[nodiscard]] SoundLink* find_sound_player(host::World& world);

// Whether a name contains a text: the containment match of the dispatchers.
[[nodiscard]] inline bool contains(std::string_view name, std::string_view text) {
    return name.find(text) != std::string_view::npos;
}

// One rule of a click dispatcher: the name equals the text, or contains it.
enum class NameMatch { Equals, Contains };
template <typename Screen> struct ClickRule {
    std::string_view text;
    NameMatch match;
    void (*action)(Screen&, const std::string& name);
};

// Runs the first rule, in order, that matches the name; none matching does nothing.
template <typename Screen, typename Rules>
void dispatch_click(const Rules& rules, Screen& screen, const std::string& name) {
    for (const ClickRule<Screen>& rule : rules) {
        const bool hit =
            rule.match == NameMatch::Equals ? name == rule.text : contains(name, rule.text);
        if (hit) {
            rule.action(screen, name);
            return;
        }
    }
}

} // namespace app
