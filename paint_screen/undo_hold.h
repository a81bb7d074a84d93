#pragma once

// A press held on the undo button: a short press undoes (as a click), a press held longer
// than a second and a half asks whether to start the picture over, once per press.

namespace app {

class UndoHold {
public:
    static constexpr double k_long_press = 1.5;

    // The press began at a host time (seconds).
    void press(double now);
    // The press ended.
    void release();
    // Whether the press has been held long enough to ask, and has not asked yet.
    [[nodiscard]] bool due(double now) const;
    // The long press has asked; it does not ask again until the next press.
    void asked() { m_since = 0; }

    // The host time of the press as the screen keeps it; 0 when no long press pends.
    [[nodiscard]] float since() const { return m_since; }
    [[nodiscard]] bool held() const { return m_held; }

private:
    float m_since = 0;
    bool m_held = false;
};

} // namespace app
