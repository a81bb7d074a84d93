/*
 * Turns boolean parameters into a node's look: child visibility switches at once when a value
 * changes, while scale moves towards its target frame by frame.
 */
#include "host/renderers.h"

#include "host/world.h"

#include <algorithm>

namespace host {

void Animator::set_bool(const std::string& parameter, bool value) {
    // A new parameter starts as false, so first setting it to false changes nothing.
    bool& slot = m_parameters[parameter];
    if (slot == value) {
        return;
    }
    slot = value;
    apply_children();
}

bool Animator::get_bool(const std::string& parameter) const {
    auto it = m_parameters.find(parameter);
    return it != m_parameters.end() && it->second;
}

void Animator::on_created() {
    // Targets are multiples of this captured scale, so repeated changes do not compound.
    m_rest_scale = node().local_scale;
    m_have_rest = true;
    apply_children();
    node().local_scale = target_scale();
}

void Animator::apply_children() {
    for (const Binding& b : bindings) {
        bool on = get_bool(b.parameter);
        if (!b.show_child.empty()) {
            if (Node* c = node().find_in_children(b.show_child)) {
                c->set_active(on);
            }
        }
        if (!b.hide_child.empty()) {
            if (Node* c = node().find_in_children(b.hide_child)) {
                c->set_active(!on);
            }
        }
    }
}

Vec3 Animator::target_scale() const {
    float factor = 1;
    for (const Binding& b : bindings) {
        factor *= get_bool(b.parameter) ? b.scale_when_true : b.scale_when_false;
    }
    return m_rest_scale * factor;
}

void Animator::on_hidden() {
    m_parameters.clear();
    apply_children();
    if (m_have_rest) {
        node().local_scale = target_scale();
    }
}

void Animator::on_frame() {
    if (!m_have_rest) {
        return;
    }
    float speed = 20;
    for (const Binding& b : bindings) {
        speed = b.speed;
    }
    // At speed 20 a 0.016 s frame covers 0.32 of the remaining distance; from 0.05 s on, the clamp
    // lands on the target without overshoot.
    float t = std::clamp(speed * world().time().frame_time, 0.0f, 1.0f);
    Vec3& s = node().local_scale;
    s = s + (target_scale() - s) * t;
}

} // namespace host
