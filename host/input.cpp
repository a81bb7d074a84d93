/*
 * Collects platform events between frames and turns them into one InputState per frame. Fingers
 * and the mouse both feed a single pointer, with flags for a press and a release not yet reported.
 * next_frame hands out what has gathered, clears the one-time events and keeps whatever is still
 * down or was lifted before its start was reported.
 */
#include "host/input.h"

#include <algorithm>

namespace host {

bool InputState::key_released(const std::string& name) const {
    return std::find(keys_released.begin(), keys_released.end(), name) != keys_released.end();
}

// A resting finger counts as busy too, because it is still listed as a touch.
bool InputState::busy() const {
    return !touches.empty() || mouse_down || mouse_held || mouse_up || wheel != 0 ||
           !keys_released.empty();
}

bool InputCollector::busy() const {
    return !m_fingers.empty() || !m_keys.empty() || m_wheel != 0 || m_pointer_held ||
           m_press_pending || m_release_pending;
}

InputCollector::Finger* InputCollector::find(int id) {
    for (auto& f : m_fingers) {
        // Lifted fingers can still wait here to be reported. Skipping them lets a reused ID start
        // a new finger.
        if (f.id == id && !f.ended && !f.cancelled) {
            return &f;
        }
    }
    return nullptr;
}

void InputCollector::pointer_press(Vec2 p) {
    m_pointer = p;
    // A press while the pointer is already held only moves it, so a finger and the mouse together
    // make one press.
    if (!m_pointer_held) {
        m_pointer_held = true;
        m_press_pending = true;
    }
}

void InputCollector::pointer_release(Vec2 p) {
    m_pointer = p;
    if (m_pointer_held) {
        m_pointer_held = false;
        m_release_pending = true;
    }
}

void InputCollector::finger_down(int id, Vec2 position) {
    if (Finger* f = find(id)) {
        // A second down for a live finger is taken as a move, so no ID is live twice.
        f->position = position;
        f->moved = true;
        return;
    }
    m_fingers.push_back(Finger{id, position});
    if (m_pointer_finger < 0 && !m_mouse_held) {
        m_pointer_finger = id;
        pointer_press(position);
    }
}

void InputCollector::finger_move(int id, Vec2 position) {
    if (Finger* f = find(id)) {
        f->position = position;
        f->moved = true;
        if (id == m_pointer_finger) {
            m_pointer = position;
        }
    }
}

void InputCollector::finger_up(int id, Vec2 position) {
    if (Finger* f = find(id)) {
        f->position = position;
        f->ended = true;
        if (id == m_pointer_finger) {
            m_pointer_finger = -1;
            pointer_release(position);
        }
    }
}

void InputCollector::finger_cancel(int id) {
    if (Finger* f = find(id)) {
        f->cancelled = true;
        if (id == m_pointer_finger) {
            m_pointer_finger = -1;
            pointer_release(f->position);
        }
    }
}

void InputCollector::mouse_down(Vec2 position) {
    m_mouse_held = true;
    pointer_press(position);
}

void InputCollector::mouse_move(Vec2 position) {
    // While a finger drives the pointer, mouse movement must not pull it away.
    if (m_pointer_finger < 0) {
        m_pointer = position;
    }
}

void InputCollector::mouse_up(Vec2 position) {
    if (!m_mouse_held) {
        return;
    }
    m_mouse_held = false;
    pointer_release(position);
}

void InputCollector::mouse_wheel(float notches) {
    m_wheel += notches;
}

void InputCollector::key_released(std::string name) {
    m_keys.push_back(std::move(name));
}

void InputCollector::release_all() {
    for (auto& f : m_fingers) {
        // A finger already lifted keeps its normal ending. Keys and wheel movement not yet
        // reported are kept as well.
        if (!f.ended) {
            f.cancelled = true;
        }
    }
    m_pointer_finger = -1;
    m_mouse_held = false;
    pointer_release(m_pointer);
}

InputState InputCollector::next_frame() {
    InputState state;
    std::vector<Finger> kept;
    for (auto& f : m_fingers) {
        Touch t{f.id, TouchPhase::Stationary, f.position};
        if (f.began) {
            // A finger lifted in the frame it went down is reported as ended next frame.
            t.phase = TouchPhase::Began;
            f.began = false;
            // Began already carries the latest position, so earlier movement is not reported again
            // as Moved.
            f.moved = false;
            kept.push_back(f);
        } else if (f.cancelled) {
            t.phase = TouchPhase::Cancelled;
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
            f.moved = false;
            kept.push_back(f);
        }
        state.touches.push_back(t);
    }
    m_fingers = std::move(kept);

    // The same one-frame delay applies to the pointer: a press and its release in one frame
    // become a press now and the release in the next frame.
    if (m_press_pending) {
        state.mouse_down = true;
        state.mouse_held = true;
        m_press_pending = false;
    } else if (m_release_pending) {
        // mouse_held stays false in the release frame. For a click within one frame, the first
        // call reports down and held, the second only up.
        state.mouse_up = true;
        m_release_pending = false;
    } else {
        state.mouse_held = m_pointer_held;
    }
    state.pointer = m_pointer;
    state.wheel = m_wheel;
    m_wheel = 0;
    state.keys_released = std::move(m_keys);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    m_keys.clear();
    return state;
}

} // namespace host
