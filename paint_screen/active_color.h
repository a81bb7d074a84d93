#pragma once

// The colour last chosen on the paint screen and the indicator that shows it: the disc and
// the two half circles around the eyedropper button and the shade bar of the shade panel,
// all four tinted with the chosen colour (the shade knob samples the bar).

#include "host/color.h"

#include <array>

namespace host {
class SpriteRenderer;
}

namespace app {

class ActiveColor {
public:
    // color_bg_active, shade_half_circle_bottom, shade_half_circle_top, color_shade_gradient.
    [[nodiscard]] std::array<host::SpriteRenderer*, 4>& sprites() { return m_sprites; }
    // The colour last chosen by the user; given back to the engine when a palette shows again.
    [[nodiscard]] host::Color32& color() { return m_color; }
    // Tints the indicator, leaving the chosen colour as it is.
    void show(const host::Color& c);

private:
    std::array<host::SpriteRenderer*, 4> m_sprites{};
    host::Color32 m_color{};
};

} // namespace app
