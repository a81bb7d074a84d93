#include "screens/scroll_view.h"

#include "host/camera.h"
#include "host/world.h"
#include "screens/library_grid.h"
#include "session/app_statics.h"

namespace app {

namespace grid = library_grid;

float ScrollView::offset() const {
    return content ? content->local_position.y : 0;
}

void ScrollView::set_offset(float y) {
    if (content) {
        content->local_position.y = grid::clamp_offset(y, limit);
    }
}

void ScrollView::on_hidden() {
    m_dragging = false;
    m_speed = 0;
}

void ScrollView::on_frame() {
    // The list beneath a dialog stands still. (The view reads the flag rather than being
    // listed with the dialog switcher, which would outlive it: the paint screen frees it.)
    if (!content || !camera || DialogsControlStatics::dialogActive) {
        m_dragging = false;
        m_speed = 0;
        return;
    }
    const host::InputState& in = world().input();
    const float dt = world().time().frame_time;
    const float pointer_y = camera->screen_to_world(in.pointer).y;
    if (in.mouse_down) {
        m_speed = 0;
        m_dragging = pointer_y <= view_top && pointer_y >= view_bottom;
        m_press_y = pointer_y;
        m_last_y = pointer_y;
        m_press_offset = offset();
        return;
    }
    if (m_dragging && (in.mouse_held || in.mouse_up)) {
        set_offset(m_press_offset + pointer_y - m_press_y);
        // The release keeps the speed of the last frames held, so a flick runs on.
        if (!in.mouse_up && dt > 0) {
            m_speed = (pointer_y - m_last_y) / dt;
        }
        m_last_y = pointer_y;
        if (in.mouse_up) {
            m_dragging = false;
        }
        return;
    }
    m_dragging = false;
    if (in.wheel != 0) {
        m_speed = 0;
        // The wheel turned away from the user shows what lies above.
        set_offset(offset() - in.wheel * grid::k_wheel_step);
        return;
    }
    if (m_speed != 0) {
        const float before = offset();
        set_offset(before + m_speed * dt);
        m_speed = offset() == before ? 0 : grid::slowed_speed(m_speed, dt);
    }
}

} // namespace app
