#pragma once

// The reminder set-up: one per run, on the services hub's node (kept across scene loads). When
// it starts it registers the app's notification channel and asks the platform for permission
// to post notifications; reminders are scheduled whatever the answer. Coming back to the
// foreground cancels every reminder, so they only fire while the app stays away.

#include "host/node.h"
#include "session/current.h"

#include <string>

namespace app {

class NotificationController : public host::Component {
public:
    static inline NotificationController*& instance = Current<NotificationController>::slot;

    static constexpr const char* notifChanel = "vintaro";
    static constexpr const char* notifChanelName = "Vintaro";
    // The title every reminder shows.
    static constexpr const char* k_product_name = "Vintaro";

    // Sends one reminder: `notifText` shown `secondsUntilNotif` seconds from now under the
    // identifier `notifId_xml`, replacing one already scheduled under it.
    void ScheduleNotification(const std::string& notifText, double secondsUntilNotif,
                              int notifId_xml);
    // Cancels every scheduled and every shown reminder of the app.
    void CancelAllNotif();

    // Whether the permission question has been answered, and how.
    [[nodiscard]] bool permission_known() const { return m_permission_known; }
    [[nodiscard]] bool permission_granted() const { return m_permission_granted; }

    void on_created() override;
    void on_started() override;
    void on_paused(bool paused) override;
    void on_destroyed() override;

private:
    host::Routine RequestNotificationPermission();

    bool m_permission_known = false;
    bool m_permission_granted = false;
};

} // namespace app
