#pragma once

// A short notice over whatever the screen shows ("Saved to the gallery"), gone after about
// two seconds, for platforms that draw no notices of their own over the app. It lives on a
// node kept across scene loads, with its own camera drawn after every other one and a
// layer nothing else uses, so it shows over any scene and never takes a press.

#include "host/node.h"

#include <functional>
#include <string>

namespace host {
class SpriteRenderer;
class TextLabel;
} // namespace host

namespace app {

// A notice's showing from its start: it stays `shown` seconds, the last `fade` of them fading
// out through `set_opacity` (from 1 down to 0, a frame at a time).
host::Routine show_then_fade(host::World& world, double shown, double fade,
                             std::function<void(float)> set_opacity);

class ToastNotice : public host::Component {
public:
    static constexpr int k_layer = 31;
    static constexpr double k_shown_seconds = 2.0;
    static constexpr double k_fade_seconds = 0.3;
    // For a notice of two lines that the user must read (nothing they do is saved).
    static constexpr double k_long_shown_seconds = 5.0;

    // Makes the notice, hidden, as a kept node of its own.
    static ToastNotice& create(host::World& world);

    // Shows the text for `seconds`, replacing a notice still shown and its time.
    void show(const std::string& text, double seconds = k_shown_seconds);
    [[nodiscard]] bool showing() const;
    [[nodiscard]] const std::string& text() const;

private:
    host::Routine hide_after(double seconds);
    void set_opacity(float opacity);

    host::Node* m_panel = nullptr;
    host::SpriteRenderer* m_backdrop = nullptr;
    host::TextLabel* m_label = nullptr;
    float m_backdrop_alpha = 1;
};

} // namespace app
