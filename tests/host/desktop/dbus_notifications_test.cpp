// The notification service client against a real message bus: a private dbus-daemon of the
// test's own and a fake notification service on it, so no desktop session is needed or
// touched.

#include "fixtures/private_bus.h"
#include "host/desktop/dbus_notifications.h"
#include "host/desktop/desktop_reminders.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Notify's input arguments together have the type (susssasa{sv}i), which FakeServer::answer
// unpacks with one format string. The two must be changed together.
constexpr const char* k_interface = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
  </interface>
</node>)";

// A notification service on the bus that keeps what it was asked to show and to close.
class FakeServer {
public:
    // Holds copies of the texts, since the call's parameters are gone by the time a test looks. A
    // `replaces` of 0 means a new notification.
    struct Shown {
        std::string app_name, icon, title, body, desktop_entry;
        std::uint32_t replaces = 0;
    };

    // The handler holds `this`, so the object must stay where it was built.
    explicit FakeServer(const std::string& address)
        : m_service(address, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                    k_interface, [this](const std::string& method, GVariant* parameters) {
                        return answer(method, parameters);
                    }) {}
    [[nodiscard]] bool owns_name() { return m_service.owns_name(); }
    // The list grows on the service's thread, so it is copied inside inspect and the test works on
    // the copy.
    std::vector<Shown> shown() {
        std::vector<Shown> out;
        m_service.inspect([&] { out = m_shown; });
        return out;
    }
    std::vector<std::uint32_t> closed() {
        std::vector<std::uint32_t> out;
        m_service.inspect([&] { out = m_closed; });
        return out;
    }

private:
    // Runs on the service's thread and returns the reply, or null for a method that has no output.
    GVariant* answer(const std::string& name, GVariant* parameters) {
        if (name == "GetCapabilities") {
            // "^as" reads the array up to its null entry.
            const gchar* caps[] = {"body", nullptr};
            return g_variant_new("(^as)", caps);
        }
        if (name == "Notify") {
            Shown s;
            const gchar *app = nullptr, *icon = nullptr, *title = nullptr, *body = nullptr;
            GVariant* actions = nullptr;
            GVariant* hints = nullptr;
            gint32 timeout = 0;
            // "&s" lends pointers into the parameters, hence the copies below, while "@as" and
            // "@a{sv}" hand over references that must be released.
            g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &s.replaces, &icon, &title,
                          &body, &actions, &hints, &timeout);
            s.app_name = app;
            s.icon = icon;
            s.title = title;
            s.body = body;
            const gchar* entry = nullptr;
            // `entry` points into the hints, so it is copied before they are released.
            if (g_variant_lookup(hints, "desktop-entry", "&s", &entry)) {
                s.desktop_entry = entry;
            }
            g_variant_unref(actions);
            g_variant_unref(hints);
            m_shown.push_back(s);
            // The size is taken after the push, so a first new notification gets 100 + 1 = 101.
            // One that replaces 101 is answered with 101 again, although the list then holds two.
            const auto id =
                s.replaces ? s.replaces : static_cast<std::uint32_t>(100 + m_shown.size());
            return g_variant_new("(u)", id);
        }
        // The interface declares one further method, CloseNotification, so its id is read without
        // looking at the name.
        guint32 id = 0;
        g_variant_get(parameters, "(u)", &id);
        m_closed.push_back(id);
        return nullptr;
    }

    // Declared before the service, whose thread may call `answer` as soon as it runs.
    std::vector<Shown> m_shown;
    std::vector<std::uint32_t> m_closed;
    test_fixtures::FakeBusService m_service;
};

TEST(DbusNotifications, ShowsReplacesAndWithdrawsThroughTheNotificationService) {
    test_fixtures::PrivateBus bus;
    if (!bus.running()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    test_fixtures::SessionAddress session(bus.address());
    {
        // Made and dropped before the fake service exists, to see a missing service give an error
        // and an empty identity.
        host::DbusNotifications absent;
        EXPECT_FALSE(absent.capabilities()) << "nobody owns the name yet";
        EXPECT_EQ(absent.service_identity(), "");
    }
    FakeServer server(bus.address());
    ASSERT_TRUE(server.owns_name());
    host::DbusNotifications client;
    auto caps = client.capabilities();
    ASSERT_TRUE(caps) << caps.error();
    EXPECT_EQ(*caps, std::vector<std::string>{"body"});
    const std::string identity = client.service_identity();
    EXPECT_NE(identity, "");
    EXPECT_EQ(client.service_identity(), identity) << "the same run of the service";

    // The fields are not in the bus's order: the text comes third, the icon fourth and the id to
    // replace last, with 0 for a new notification.
    auto first = client.show({"Vintaro", "Vintaro", "Time to color again!", "vintaro", 0});
    ASSERT_TRUE(first) << first.error();
    auto again = client.show({"Vintaro", "Vintaro", "Ünïcode ✓", "vintaro", *first});
    ASSERT_TRUE(again);
    // The replacement keeps its id, so the single withdrawal below is enough for both.
    EXPECT_EQ(*again, *first);
    client.withdraw(*first);
    const auto shown = server.shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].app_name, "Vintaro");
    EXPECT_EQ(shown[0].title, "Vintaro");
    EXPECT_EQ(shown[0].body, "Time to color again!");
    EXPECT_EQ(shown[0].icon, "vintaro");
    // No desktop entry was passed to show; the client adds this hint by itself.
    EXPECT_EQ(shown[0].desktop_entry, "app.vintaro.coloring") << "the installed entry's name";
    EXPECT_EQ(shown[1].replaces, *first);
    EXPECT_EQ(shown[1].body, "Ünïcode ✓");
    // Read without waiting, so the withdrawal must have reached the service by the time withdraw
    // returns.
    EXPECT_EQ(server.closed(), std::vector<std::uint32_t>{*first});
}

} // namespace
