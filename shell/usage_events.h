#pragma once

// Usage events: the app's texts of what the user does, sent by name and without parameters.
//
// The analytics starter (one per run, on the hub's node) asks the platform's analytics service
// at start-up whether it can run; an answer of yes is taken into the ready flag on the next
// frame. The event controller drops every event before that, and every event while the user
// has switched usage events off in the settings.

#include "host/node.h"
#include "session/current.h"

#include <memory>
#include <string>
#include <string_view>

namespace app {

// A marker key: present while the user has switched usage events off.
inline constexpr std::string_view k_usage_events_off = "UsageEventsOff";

class AnalyticsStarter : public host::Component {
public:
    static inline AnalyticsStarter*& instance = Current<AnalyticsStarter>::slot;

    // True once the analytics service has said it can run; never false again in the run.
    bool ready = false;
    // Set by the service's answer, taken into `ready` by the next frame.
    bool request = false;

    // Asks the service now rather than at the first frame, taking a prompt yes at once: a launch
    // that skips the start scene starts as if its seconds had passed.
    void start_now();

    void on_created() override;
    void on_started() override;
    void on_frame() override;
    void on_destroyed() override;

private:
    void ask_service();

    bool m_asked = false;
    // Expires with the component, so that a late answer finds it gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

class EventLoggingController : public host::Component {
public:
    static inline EventLoggingController*& instance = Current<EventLoggingController>::slot;

    // The name an event text is sent under: every space, then every colon, becomes "_".
    [[nodiscard]] static std::string event_name(std::string_view text);

    // Sends the event when events can be sent; drops it otherwise.
    void FlurryDogadjaj(std::string_view dog);

    void on_created() override;
    void on_destroyed() override;
};

} // namespace app
