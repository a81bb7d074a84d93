#include "paint_screen/tutorial_text.h"

#include "host/world.h"
#include "paint_screen/palette_pages.h"

namespace app {

void TutorialText::on_frame() {
    host::Vec3& p = node().local_position;
    const float t = ease_factor(world().time().frame_time);
    // The easing only ever comes closer to its target, so the box is put in place once it is
    // within a thousandth of a unit; otherwise it would creep by rounding noise in every frame
    // and keep the screen redrawing.
    if (animate) {
        p = p + (k_shown_at - p) * t;
        if (p.y > k_shown_at.y - k_arrived) {
            p = k_shown_at;
            animate = false;
        }
    } else if (animateGore) {
        p = p + (k_rest_at - p) * t;
        if (p.y < k_rest_at.y + k_arrived) {
            p = k_rest_at;
            animateGore = false;
        }
    }
}

} // namespace app
