#pragma once

// A pulse that draws the eye now and then: while the node is shown, the routine "Pulsiraj"
// waits a whole number of seconds drawn from 5 to 9, plays the node's animation and starts
// itself again. The animation is the node's animator parameter "Pulse": it is set for
// `k_pulse_length` seconds, so the animator's binding eases the node out and back.

#include "host/node.h"
#include "host/routine.h"

#include <random>

namespace app {

inline constexpr int k_pulse_shortest_wait = 5;
inline constexpr int k_pulse_longest_wait = 9;
inline constexpr double k_pulse_length = 0.3;

class PulseAnimation : public host::Component {
public:
    void on_shown() override;
    void on_hidden() override;

    // How many pulses have been played (for tests).
    [[nodiscard]] int pulses() const { return m_pulses; }

private:
    host::Routine Pulsiraj();
    std::minstd_rand m_random{std::random_device{}()};
    int m_pulses = 0;
};

} // namespace app
