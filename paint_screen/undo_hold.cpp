/*
 * Arms a timer on press(), answers due() against the given time, and disarms on release() or
 * asked().
 */
#include "paint_screen/undo_hold.h"

namespace app {

void UndoHold::press(double now) {
    m_since = static_cast<float>(now);
    m_held = true;
}

void UndoHold::release() {
    m_held = false;
    m_since = 0;
}

bool UndoHold::due(double now) const {
    return m_since != 0 && m_held && now - m_since > k_long_press;
}

} // namespace app
