#include "shell/notification_controller.h"

#include "host/log.h"
#include "host/platform.h"
#include "host/world.h"

#include <memory>
#include <optional>

namespace app {

void NotificationController::on_created() {
    Current<NotificationController>::make_current(this);
}

void NotificationController::on_destroyed() {
    Current<NotificationController>::release(this);
}

void NotificationController::on_started() {
    if (auto* notifications = world().platform().notifications) {
        notifications->create_channel(notifChanel, notifChanelName);
    }
    start_routine("RequestNotificationPermission", RequestNotificationPermission());
}

void NotificationController::on_paused(bool paused) {
    if (!paused) {
        CancelAllNotif();
    }
}

void NotificationController::ScheduleNotification(const std::string& notifText,
                                                  double secondsUntilNotif, int notifId_xml) {
    if (auto* notifications = world().platform().notifications) {
        notifications->schedule(notifId_xml, notifChanel, k_product_name, notifText,
                                secondsUntilNotif);
    }
}

void NotificationController::CancelAllNotif() {
    if (auto* notifications = world().platform().notifications) {
        notifications->cancel_all();
    }
}

host::Routine NotificationController::RequestNotificationPermission() {
    auto* notifications = world().platform().notifications;
    if (!notifications) {
        host::log_line("reminders: the platform has no notifications");
        co_return;
    }
    // The answer comes on the main thread, at once or on a later frame.
    auto answer = std::make_shared<std::optional<bool>>();
    notifications->request_permission([answer](bool granted) { *answer = granted; });
    while (!answer->has_value()) {
        co_await host::next_frame();
    }
    // Reminders are scheduled whatever the answer; where they cannot be shown, the platform
    // says so once when it is first asked to keep one.
    m_permission_known = true;
    m_permission_granted = **answer;
}

} // namespace app
