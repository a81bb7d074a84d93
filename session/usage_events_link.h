#pragma once

// Usage events of the whole run. Any layer reports an event through `usage_event`; the
// services hub, which keeps the analytics side, implements the link and makes itself the one
// in use while it exists. The link lives here, below every layer that reports, so no layer
// names the hub to report to it.

#include "session/current.h"

#include <string_view>

namespace app {

class UsageEventsLink {
public:
    virtual ~UsageEventsLink() = default;
    virtual void LogFlurryEvent(std::string_view arg) = 0;
    // The hub while it exists; null in a main scene started on its own.
    static inline UsageEventsLink*& instance = Current<UsageEventsLink>::slot;
};

// Reports a usage event when the hub exists.
inline void usage_event(std::string_view text) {
    if (UsageEventsLink::instance) {
        UsageEventsLink::instance->LogFlurryEvent(text);
    }
}

} // namespace app
