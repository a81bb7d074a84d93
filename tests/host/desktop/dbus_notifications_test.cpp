// The notification service client against a real message bus: a private dbus-daemon of the
// test's own and a fake notification service on it, so no desktop session is needed or
// touched.

#include "host/desktop/dbus_notifications.h"
#include "host/desktop/desktop_reminders.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this; posix_spawnp passes it on, so the daemon
// inherits the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A dbus-daemon on a socket in a temporary folder; stopped (and reaped) when the test ends,
// whatever happened.
class PrivateBus {
public:
    PrivateBus() {
        // The process id keeps test processes running side by side apart. Ids are reused, so a
        // folder left by an earlier process is removed first.
        m_dir = fs::temp_directory_path() / ("vintaro-bus-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_address = "unix:path=" + (m_dir / "bus").string();
        // With --nofork the daemon stays in the process that was spawned, so m_pid is the one to
        // signal and reap later.
        std::vector<std::string> args = {"dbus-daemon", "--session", "--nofork",
                                         "--address=" + m_address};
        // These pointers lead into the strings of args, which must stay unchanged until the spawn;
        // the list ends in a null pointer, as exec requires.
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, "dbus-daemon", nullptr, nullptr, argv.data(), environ) != 0) {
            // After a failed spawn the pid is unspecified, so it is set back to the value that the
            // destructor and running() take as no daemon.
            m_pid = -1;
            return;
        }
        // The socket file shows that the daemon is listening. The wait is at most 500 x 10 ms,
        // about five seconds; after that running() reports false.
        for (int i = 0; i < 500 && !fs::exists(m_dir / "bus"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~PrivateBus() {
        // Without this check kill(-1) would signal every process the user may signal.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
        // The overload with an error code does not throw for a file it can't remove, which matters
        // in a destructor.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    // A copy would stop the same process and delete the same folder a second time.
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    [[nodiscard]] bool running() const { return m_pid > 0 && fs::exists(m_dir / "bus"); }
    [[nodiscard]] const std::string& address() const { return m_address; }

private:
    fs::path m_dir;
    std::string m_address;
    pid_t m_pid = -1;
};

// GDBus checks incoming arguments against these types before on_call runs, so the format strings
// there must agree with them: Notify takes (susssasa{sv}i).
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

// A notification service on the bus, answering from a thread of its own.
class FakeServer {
public:
    struct Shown {
        std::string app_name, icon, title, body, desktop_entry;
        std::uint32_t replaces = 0;
    };

    // Blocks until run() has tried to claim the name, for 20 seconds at most. Being started
    // doesn't mean it succeeded, so callers check owns_name() as well.
    explicit FakeServer(const std::string& address) {
        // The address is captured by copy because the thread outlives the constructor's parameter.
        m_thread = std::thread([this, address] { run(address); });
        std::unique_lock lock(m_mutex);
        m_ready.wait_for(lock, std::chrono::seconds(20), [this] { return m_started; });
    }
    ~FakeServer() {
        {
            std::lock_guard lock(m_mutex);
            if (m_loop) {
                // Quitting under the lock keeps the pointer valid: run() clears m_loop under the
                // same lock before it releases the loop.
                g_main_loop_quit(m_loop);
            }
        }
        // Joined with the lock released, since run() takes the mutex once more after its loop ends
        // and would otherwise deadlock.
        m_thread.join();
    }
    [[nodiscard]] bool owns_name() {
        std::lock_guard lock(m_mutex);
        return m_owns;
    }
    // Returns a copy made under the lock, so the test can read it while the server thread goes on
    // adding.
    std::vector<Shown> shown() {
        std::lock_guard lock(m_mutex);
        return m_shown;
    }
    std::vector<std::uint32_t> closed() {
        std::lock_guard lock(m_mutex);
        return m_closed;
    }

private:
    static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                        const gchar* method, GVariant* parameters,
                        GDBusMethodInvocation* invocation, gpointer self_pointer) {
        auto* self = static_cast<FakeServer*>(self_pointer);
        const std::string name = method;
        // Held for the whole call. Each record is added before its reply is sent, so a client that
        // has its answer will find the call in shown() or closed().
        std::lock_guard lock(self->m_mutex);
        if (name == "GetCapabilities") {
            const gchar* caps[] = {"body", nullptr};
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
        } else if (name == "Notify") {
            Shown s;
            const gchar *app = nullptr, *icon = nullptr, *title = nullptr, *body = nullptr;
            GVariant* actions = nullptr;
            GVariant* hints = nullptr;
            gint32 timeout = 0;
            // The &s strings are borrowed from parameters and must not be freed, while the @
            // values are new references, released below.
            g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &s.replaces, &icon, &title,
                          &body, &actions, &hints, &timeout);
            s.app_name = app;
            s.icon = icon;
            s.title = title;
            s.body = body;
            const gchar* entry = nullptr;
            // The entry points into hints, so it is copied before hints is released. Without the
            // hint desktop_entry stays empty.
            if (g_variant_lookup(hints, "desktop-entry", "&s", &entry)) {
                s.desktop_entry = entry;
            }
            g_variant_unref(actions);
            g_variant_unref(hints);
            self->m_shown.push_back(s);
            // The new record is already counted here, so the first notification gets 100 + 1 =
            // 101. One that replaces 101 gets 101 back, as a real service keeps the id.
            const auto id =
                s.replaces ? s.replaces : static_cast<std::uint32_t>(100 + self->m_shown.size());
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
        } else {
            guint32 id = 0;
            g_variant_get(parameters, "(u)", &id);
            self->m_closed.push_back(id);
            // A null value is sent as an empty reply, which fits a method without out arguments.
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    void run(const std::string& address) {
        GMainContext* context = g_main_context_new();
        // GDBus delivers an object's calls in the context that is the thread's default at
        // registration, so this comes first; on_call then runs on this thread.
        g_main_context_push_thread_default(context);
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(k_interface, nullptr);
        bool owns = false;
        if (bus && info) {
            static const GDBusInterfaceVTable vtable = {on_call, nullptr, nullptr, {}};
            // The object is registered before the name is requested, so a client that sees the
            // name owned also finds the object behind it.
            g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications",
                                              info->interfaces[0], &vtable, this, nullptr, nullptr);
            GVariant* reply = g_dbus_connection_call_sync(
                bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
            if (reply) {
                guint32 result = 0;
                g_variant_get(reply, "(u)", &result);
                // A failed or missing reply leaves owns false, and the test then stops at
                // owns_name().
                owns = result == 1;
                g_variant_unref(reply);
            }
        }
        // The loop is made even when the connection failed, so the constructor is still woken and
        // the destructor has something to quit.
        GMainLoop* loop = g_main_loop_new(context, FALSE);
        {
            std::lock_guard lock(m_mutex);
            m_loop = loop;
            m_owns = owns;
            m_started = true;
        }
        m_ready.notify_all();
        g_main_loop_run(loop);
        {
            std::lock_guard lock(m_mutex);
            m_loop = nullptr;
        }
        g_main_loop_unref(loop);
        if (info) {
            g_dbus_node_info_unref(info);
        }
        if (bus) {
            // The bus drops the name when its owner's connection closes.
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    // Guards the flags, the loop pointer and both lists, which the test's thread and the server's
    // share.
    std::mutex m_mutex;
    std::condition_variable m_ready;
    bool m_started = false;
    bool m_owns = false;
    GMainLoop* m_loop = nullptr;
    std::vector<Shown> m_shown;
    std::vector<std::uint32_t> m_closed;
    std::thread m_thread;
};

// Points the session bus variable at the private bus while alive.
class SessionAddress {
public:
    explicit SessionAddress(const std::string& address) {
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
            m_old = old;
        }
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    ~SessionAddress() {
        if (m_old) {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", m_old->c_str(), 1);
        } else {
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }

private:
    // Empty when the variable was not set before; the destructor then unsets it instead of leaving
    // an empty value.
    std::optional<std::string> m_old;
};

TEST(DbusNotifications, ShowsReplacesAndWithdrawsThroughTheNotificationService) {
    PrivateBus bus;
    if (!bus.running()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    // The client is given no address, so the variable must be set before one is made. Locals go in
    // reverse order: client and server are gone before the daemon stops.
    SessionAddress session(bus.address());
    {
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

    // The last field is the id to replace, 0 for none. The fake answers 101 here, and the next
    // call passes that 101 back.
    auto first = client.show({"Vintaro", "Vintaro", "Time to color again!", "vintaro", 0});
    ASSERT_TRUE(first) << first.error();
    auto again = client.show({"Vintaro", "Vintaro", "Ünïcode ✓", "vintaro", *first});
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *first);
    client.withdraw(*first);
    const auto shown = server.shown();
    // Stops the test here if the count is wrong, as the lines below index both entries.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].app_name, "Vintaro");
    EXPECT_EQ(shown[0].title, "Vintaro");
    EXPECT_EQ(shown[0].body, "Time to color again!");
    EXPECT_EQ(shown[0].icon, "vintaro");
    // One "vintaro" is passed to show(), yet it must arrive twice: as the icon argument and as the
    // desktop-entry hint.
    EXPECT_EQ(shown[0].desktop_entry, "vintaro");
    EXPECT_EQ(shown[1].replaces, *first);
    EXPECT_EQ(shown[1].body, "Ünïcode ✓");
    EXPECT_EQ(server.closed(), std::vector<std::uint32_t>{*first});
}

} // namespace
