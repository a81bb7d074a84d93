#pragma once

// What the reminders need of the desktop's notification service, so that the delivery can be
// tested with a fake: its capabilities (the desktop's form of the permission question), showing
// one notification and withdrawing one.

#include "host/result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct DesktopNotification {
    std::string app_name;
    std::string title;
    std::string body;
    std::string icon; // a themed icon name or a file URI
    // The number of a notification of the same service to replace, 0 for a new one.
    std::uint32_t replaces = 0;
};

class NotificationSender {
public:
    virtual ~NotificationSender() = default;
    // Fails when no notification service can be reached.
    [[nodiscard]] virtual Result<std::vector<std::string>> capabilities() = 0;
    // The service's number for the notification shown.
    [[nodiscard]] virtual Result<std::uint32_t> show(const DesktopNotification& notification) = 0;
    virtual void withdraw(std::uint32_t service_id) = 0;
    // Names the running service (which process, since when), so that numbers it gave are not
    // used with another; empty when none runs.
    [[nodiscard]] virtual std::string service_identity() = 0;
};

} // namespace host
