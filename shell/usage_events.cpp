/*
 * Registers the starter and the event controller as the current ones of their kind while they
 * exist, and sends event texts through the platform's analytics service. The starter asks that
 * service at most once, and a yes travels from the answer's callback through one flag to the next.
 * The controller reads the second flag through the starter's shared slot before each send.
 */
#include "shell/usage_events.h"

#include "host/log.h"
#include "host/platform.h"
#include "host/settings_store.h"
#include "host/world.h"

#include <algorithm>

namespace app {

void AnalyticsStarter::on_created() {
    Current<AnalyticsStarter>::make_current(this);
}

void AnalyticsStarter::on_destroyed() {
    Current<AnalyticsStarter>::release(this);
}

void AnalyticsStarter::on_started() {
    if (!m_asked) {
        ask_service();
    }
}

void AnalyticsStarter::start_now() {
    if (!m_asked) {
        ask_service();
    }
    // An answer given inside the call above has already set the request, so running the frame step
    // here makes it count at once; a later answer waits for an ordinary frame.
    on_frame();
}

void AnalyticsStarter::ask_service() {
    m_asked = true;
    auto* analytics = world().platform().analytics;
    if (!analytics) {
        host::log_line("usage events: the platform has no analytics service");
        return;
    }
    // The answer comes on the main thread; the component may be gone by then.
    analytics->initialise([this, alive = std::weak_ptr<int>(m_alive)](bool available) {
        if (alive.expired()) {
            return;
        }
        if (available) {
            request = true;
        } else {
            host::log_line("usage events: the analytics service cannot run; events are dropped");
        }
    });
}

void AnalyticsStarter::on_frame() {
    if (request) {
        request = false;
        ready = true;
    }
}

// Characters are swapped one for one and runs are not merged: "Rate: App" becomes "Rate__App".
std::string EventLoggingController::event_name(std::string_view text) {
    std::string name(text);
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), ':', '_');
    return name;
}

void EventLoggingController::on_created() {
    Current<EventLoggingController>::make_current(this);
}

void EventLoggingController::on_destroyed() {
    Current<EventLoggingController>::release(this);
}

void EventLoggingController::FlurryDogadjaj(std::string_view dog) {
    if (!AnalyticsStarter::instance || !AnalyticsStarter::instance->ready) {
        return;
    }
    if (world().settings().has(k_usage_events_off)) {
        return;
    }
    if (auto* analytics = world().platform().analytics) {
        analytics->log_event(event_name(dog), {});
    }
}

} // namespace app
