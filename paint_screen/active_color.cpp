/*
 * Tints the indicator's sprites one by one, skipping those that are not set.
 */
#include "paint_screen/active_color.h"

#include "host/renderers.h"

namespace app {

void ActiveColor::show(const host::Color& c) {
    for (host::SpriteRenderer* s : m_sprites) {
        if (s) {
            s->tint = c;
        }
    }
}

} // namespace app
