/*
 * Runs a named routine that waits, pulses and then launches its own successor, for as long as the
 * node is shown.
 */
#include "fitting/pulse_animation.h"

#include "host/renderers.h"

namespace app {

void PulseAnimation::on_shown() {
    start_routine("Pulsiraj", Pulsiraj());
}

void PulseAnimation::on_hidden() {
    stop_routines("Pulsiraj");
}

host::Routine PulseAnimation::Pulsiraj() {
    std::uniform_int_distribution<int> wait(k_pulse_shortest_wait, k_pulse_longest_wait);
    co_await host::seconds(wait(m_random));
    ++m_pulses;
    auto* animator = node().get_component<host::Animator>();
    if (animator) {
        animator->set_bool("Pulse", true);
        co_await host::seconds(k_pulse_length);
        animator->set_bool("Pulse", false);
    }
    // The successor takes the same name, so `on_hidden` can stop whichever round is running.
    start_routine("Pulsiraj", Pulsiraj());
}

} // namespace app
