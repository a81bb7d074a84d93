#pragma once

// The input of one frame, as components read it, and the collector that builds it from the
// platform's events.

#include "host/math.h"

#include <string>
#include <vector>

namespace host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position; // screen pixels, (0, 0) bottom-left
};

struct InputState {
    std::vector<Touch> touches; // in the order the fingers went down
    bool mouse_down = false;    // the primary button went down this frame
    bool mouse_held = false;    // the primary button is down
    bool mouse_up = false;      // the primary button went up this frame
    Vec2 pointer;               // last pointer position, screen pixels
    // Mouse wheel movement this frame in notches (fractions from precise wheels and touch
    // pads); positive is away from the user, which zooms in.
    float wheel = 0;
    // Keys released this frame, by name:
    //   "back"        the back key (Escape on a desktop)
    //   "a" ... "z"   letter keys
    //   "plus"        the + key (on the = key too, with or without Shift) and keypad +
    //   "minus"       the - key and keypad -
    //   "ctrl+z"      Z released while Ctrl is held (then "z" is not reported)
    std::vector<std::string> keys_released;

    [[nodiscard]] int touch_count() const { return static_cast<int>(touches.size()); }
    [[nodiscard]] bool key_released(const std::string& name) const;
    // Anything pressed, held, moved or released in this frame.
    [[nodiscard]] bool busy() const;
};

// Turns platform events into one InputState per frame.
//
// A finger that goes down and up within one frame is reported as began in that frame and
// ended in the next, so that no press is lost. The first finger also acts as the primary
// pointer (mouse button and pointer position) when the mouse is not held, as touch screens
// do; hosts must therefore drop the mouse events that their platform synthesises from touches.
class InputCollector {
public:
    void finger_down(int id, Vec2 position);
    void finger_move(int id, Vec2 position);
    void finger_up(int id, Vec2 position);
    void finger_cancel(int id);
    void mouse_down(Vec2 position);
    void mouse_move(Vec2 position);
    void mouse_up(Vec2 position);
    // Wheel movement in notches; movements within one frame add up.
    void mouse_wheel(float notches);
    void key_released(std::string name);
    // Forgets every finger and button (used when the app loses focus).
    void release_all();

    // Events not yet reported (wheel movement too), or a finger or button still down.
    [[nodiscard]] bool busy() const;

    // Builds the next frame's state from the events since the last call.
    InputState next_frame();

private:
    struct Finger {
        int id;
        Vec2 position;
        bool began = true;  // not yet reported
        bool moved = false; // moved since last report
        bool ended = false; // lifted (report ended once began was reported)
        bool cancelled = false;
    };
    Finger* find(int id);
    void pointer_press(Vec2 p);
    void pointer_release(Vec2 p);

    std::vector<Finger> m_fingers;
    std::vector<std::string> m_keys;
    float m_wheel = 0; // wheel notches not yet reported
    Vec2 m_pointer;
    bool m_mouse_held = false;      // the real mouse button
    bool m_pointer_held = false;    // as reported (mouse or first finger)
    bool m_press_pending = false;   // a press not yet reported
    bool m_release_pending = false; // a release not yet reported
    int m_pointer_finger = -1;      // finger that drives the pointer, -1 for none
};

} // namespace host
