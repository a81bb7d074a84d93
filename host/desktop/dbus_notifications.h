#pragma once

// The desktop notification service (org.freedesktop.Notifications) on the session bus,
// reached through GIO. It connects when first needed and again after the bus went away; with no
// session bus every call fails at once with a short reason.

#include "host/desktop/dbus_bus.h"
#include "host/desktop/notification_sender.h"

#include <mutex>

namespace host {

class DbusNotifications : public NotificationSender {
public:
    Result<std::vector<std::string>> capabilities() override;
    Result<std::uint32_t> show(const DesktopNotification& notification) override;
    void withdraw(std::uint32_t service_id) override;
    std::string service_identity() override;

private:
    [[nodiscard]] Result<GDBusConnection*> bus();

    std::mutex m_mutex;
    BusConnection m_bus;
};

} // namespace host
