/*
 * Talks to the desktop's notification service through blocking D-Bus calls. The public methods
 * take m_mutex first and then get the connection from bus(), so calls from several threads run one
 * after another, and a slow service can hold up the next caller. The number that show() returns
 * names the notification in a later withdraw(). Failures come back as text from capabilities() and
 * show(), as an empty string from service_identity(), and not at all from withdraw().
 */
#include "host/desktop/dbus_notifications.h"

#include "host/desktop/app_instance.h"

#include <gio/gio.h>

namespace host {
namespace {

constexpr const char* k_service = "org.freedesktop.Notifications";
constexpr const char* k_path = "/org/freedesktop/Notifications";
// Showing may start the service first.
constexpr int k_call_timeout_ms = 5000;

// Consumes the error: its message is copied before it is freed, so the caller must not use it
// afterwards. Null gives "no answer".
std::string take_error(GError* error) {
    std::string text = error ? error->message : "no answer";
    if (error) {
        g_error_free(error);
    }
    return text;
}

} // namespace

// Call with m_mutex held. The pointer is borrowed from m_bus, and a later call that finds the
// connection closed releases it.
Result<GDBusConnection*> DbusNotifications::bus() {
    if (m_bus && g_dbus_connection_is_closed(m_bus.get())) {
        m_bus.reset();
    }
    if (!m_bus) {
        auto connected = connect_bus(Bus::Session);
        if (!connected) {
            return fail(connected.error());
        }
        m_bus = std::move(connected.value());
    }
    return m_bus.get();
}

Result<std::vector<std::string>> DbusNotifications::capabilities() {
    std::lock_guard lock(m_mutex);
    auto connection = bus();
    if (!connection) {
        return fail(connection.error());
    }
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        *connection, k_service, k_path, k_service, "GetCapabilities", nullptr,
        G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, k_call_timeout_ms, nullptr, &error);
    if (!reply) {
        return fail("no notification service: " + take_error(error));
    }
    std::vector<std::string> names;
    GVariantIter* iter = nullptr;
    const char* name = nullptr;
    g_variant_get(reply, "(as)", &iter);
    // "&s" lends a string that lives inside the reply, so each name is copied before the reply is
    // released.
    while (g_variant_iter_loop(iter, "&s", &name)) {
        names.emplace_back(name);
    }
    g_variant_iter_free(iter);
    g_variant_unref(reply);
    return names;
}

Result<std::uint32_t> DbusNotifications::show(const DesktopNotification& n) {
    std::lock_guard lock(m_mutex);
    auto connection = bus();
    if (!connection) {
        return fail(connection.error());
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    // The desktop entry's name without ".desktop": the app's id, as the entry is installed.
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(k_application_id));
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));
    GError* error = nullptr;
    // The null stands for an empty list of actions, and -1 leaves the time on screen to the
    // service. The call takes over the parameters, which also use up the hints builder, so neither
    // is freed here.
    GVariant* reply = g_dbus_connection_call_sync(
        *connection, k_service, k_path, k_service, "Notify",
        g_variant_new("(susssasa{sv}i)", n.app_name.c_str(), n.replaces, n.icon.c_str(),
                      n.title.c_str(), n.body.c_str(), nullptr, &hints, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, k_call_timeout_ms, nullptr, &error);
    if (!reply) {
        return fail("the notification service did not show it: " + take_error(error));
    }
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    return static_cast<std::uint32_t>(id);
}

void DbusNotifications::withdraw(std::uint32_t service_id) {
    std::lock_guard lock(m_mutex);
    auto connection = bus();
    if (!connection) {
        return;
    }
    // A service that is not running shows nothing to withdraw, so it is not started for this.
    GVariant* reply = g_dbus_connection_call_sync(
        *connection, k_service, k_path, k_service, "CloseNotification",
        g_variant_new("(u)", service_id), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
        k_call_timeout_ms, nullptr, nullptr);
    if (reply) {
        g_variant_unref(reply);
    }
}

std::string DbusNotifications::service_identity() {
    std::lock_guard lock(m_mutex);
    auto connection = bus();
    if (!connection) {
        return {};
    }
    GVariant* reply = g_dbus_connection_call_sync(
        *connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetNameOwner", g_variant_new("(s)", k_service), G_VARIANT_TYPE("(s)"),
        G_DBUS_CALL_FLAGS_NONE, k_call_timeout_ms, nullptr, nullptr);
    if (!reply) {
        return {};
    }
    const char* owner = nullptr;
    g_variant_get(reply, "(&s)", &owner);
    // A bus never gives a unique name twice, and each run of a bus has its own identifier.
    const char* guid = g_dbus_connection_get_guid(*connection);
    // For example "<guid> :1.42" becomes "<guid> :1.57" once the service restarts on the same bus.
    // The owner's name lies inside the reply, so the text is built before the reply is released.
    std::string identity = std::string(guid ? guid : "") + " " + (owner ? owner : "");
    g_variant_unref(reply);
    return identity;
}

} // namespace host
