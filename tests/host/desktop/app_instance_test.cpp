// One app per session over a real message bus (a private dbus-daemon of the test's own): the
// running app's name, what a later launch asks of it, and a second window launch that opens
// no window of its own but brings the first one forward, or says that the app already runs.

#include "fixtures/private_bus.h"
#include "fixtures/tap_scene.h"
#include "fixtures/xvfb.h"
#include "host/desktop/app_instance.h"
#include "host/desktop/desktop_host.h"
#include "host/instance_lock.h"
#include "host/launch.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <iostream>
#include <mutex>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

using test_fixtures::FakeBusService;
using test_fixtures::PrivateBus;
using test_fixtures::SessionAddress;

// Puts an environment variable (or its absence) in place while alive.
class EnvValue {
public:
    // An unset variable is kept as an empty optional and a variable set to "" as an empty string,
    // so the destructor can put back either state exactly.
    EnvValue(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string at once, because the pointer from getenv leads into the
            // environment itself, which the setenv or unsetenv below may change.
            m_old = old;
        }
        // A null value means "unset for this scope", as the tests use it for DISPLAY and the bus
        // address.
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Objects of one scope are destroyed in reverse order, so two changes to the same variable
    // also unwind to the first value.
    ~EnvValue() {
        if (m_old) {
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
    }
    // A copy would restore the old value a second time, perhaps after a later change.
    EnvValue(const EnvValue&) = delete;
    EnvValue& operator=(const EnvValue&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// What reached a service, kept across its thread.
struct Requests {
    std::mutex mutex;
    std::vector<host::InstanceRequest> seen;
    // The returned function holds `this`, so the Requests object must outlive the service that
    // calls it. The tests declare it before the service for that reason.
    host::InstanceService::Handler handler() {
        return [this](const host::InstanceRequest& r) {
            std::lock_guard lock(mutex);
            seen.push_back(r);
        };
    }
    // Hands out a copy made under the lock, in the order of arrival; an empty entry is a launch
    // that asked for no picture.
    std::vector<std::optional<int>> pictures() {
        std::lock_guard lock(mutex);
        std::vector<std::optional<int>> out;
        for (const auto& r : seen) {
            out.push_back(r.picture);
        }
        return out;
    }
};

// The process id keeps parallel test runs apart and `what` keeps the tests of one run apart, for
// instance "vintaro-instance-4242-names". Removing the folder first clears what an earlier process
// with the same id may have left.
std::filesystem::path scratch(const std::string& what) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vintaro-instance-" + std::to_string(getpid()) + "-" + what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(AppInstanceName, TheUsualDataHasTheAppIdAndEveryOtherFolderANameOfItsOwn) {
    const auto home = scratch("names");
    // Makes home/share the place of the user's data, so that home/share/vintaro below counts as
    // the usual folder and not as a chosen one.
    EnvValue data_home("XDG_DATA_HOME", (home / "share").c_str());
    EXPECT_EQ(host::instance_bus_name(home / "share" / "vintaro"), "app.vintaro.coloring");
    // Joining an empty part adds a trailing slash: other text, same folder.
    EXPECT_EQ(host::instance_bus_name(home / "share" / "vintaro" / ""), "app.vintaro.coloring")
        << "the same folder spelt another way";
    const std::string a = host::instance_bus_name(home / "a");
    const std::string b = host::instance_bus_name(home / "b");
    for (const std::string& name : {a, b}) {
        // g_dbus_is_name also accepts unique names such as ":1.5", which an app cannot claim for
        // itself, so these are ruled out separately.
        EXPECT_TRUE(g_dbus_is_name(name.c_str()) && !g_dbus_is_unique_name(name.c_str())) << name;
        // rfind with position 0 looks at the start alone, so this is a "starts with" check. The
        // final dot in the prefix demands a further part after the app id.
        EXPECT_EQ(name.rfind("app.vintaro.coloring.", 0), 0u) << name;
    }
    EXPECT_NE(a, b);
    // home/x is never created, so the ".." has to be resolved from the path's text and not from
    // the disk.
    EXPECT_EQ(host::instance_bus_name(home / "x" / ".." / "a"), a);
    std::filesystem::remove_all(home);
}

TEST(AppInstance, ALaterLaunchReachesTheRunningAppWithOrWithoutAPicture) {
    PrivateBus bus;
    ASSERT_TRUE(bus.running()) << "dbus-daemon could not be started";
    // Declared after the bus and before the service, so at the end the service goes first, then
    // the address, then the bus.
    SessionAddress session(bus.address());
    Requests requests;
    auto service = host::InstanceService::start("app.vintaro.coloring.Test", requests.handler());
    ASSERT_TRUE(service.ok()) << service.error();

    // Picture 0 is among them because it must arrive as a picture and not be taken for "none".
    const std::optional<int> asked[] = {std::nullopt, 7, 0, 29};
    for (const auto& picture : asked) {
        auto answered = host::ask_running_instance("app.vintaro.coloring.Test", picture);
        EXPECT_TRUE(answered.ok()) << answered.error();
    }
    // Nothing waits before this check, so it also demands that the handler has run by the time
    // ask_running_instance returns.
    EXPECT_EQ(requests.pictures(), (std::vector<std::optional<int>>{std::nullopt, 7, 0, 29}));

    auto twice = host::InstanceService::start("app.vintaro.coloring.Test", requests.handler());
    ASSERT_FALSE(twice.ok()) << "one owner per name";
    EXPECT_NE(twice.error().find("another app owns"), std::string::npos) << twice.error();

    // Empties the pointer inside the result, which ends the service and gives up its name while
    // the bus keeps running.
    service.value().reset();
    const auto before = std::chrono::steady_clock::now();
    auto gone = host::ask_running_instance("app.vintaro.coloring.Test", 3, 0.3);
    EXPECT_FALSE(gone.ok()) << "the name went with the app";
    // Three seconds leave room for a slow machine, yet fail a call that is left to GDBus's usual
    // timeout of 25 seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
}

TEST(AppInstance, WithoutASessionBusNothingIsReachedAndNothingWaits) {
    EnvValue address("DBUS_SESSION_BUS_ADDRESS", nullptr);
    // With no address set, a client may still look for a socket named "bus" in the runtime folder,
    // so that folder is replaced by an empty one too.
    EnvValue runtime("XDG_RUNTIME_DIR", scratch("no-bus").c_str());
    Requests requests;
    EXPECT_FALSE(host::InstanceService::start("app.vintaro.coloring.Test", requests.handler()));
    auto asked = host::ask_running_instance("app.vintaro.coloring.Test", std::nullopt);
    ASSERT_FALSE(asked.ok());
    EXPECT_NE(asked.error().find("no session bus"), std::string::npos) << asked.error();
}

// A notification service on the private bus that keeps the bodies it was asked to show.
constexpr const char* k_notifications = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
  </interface>
</node>)";

// Catches what is written to standard error while alive.
class ErrorOutput {
public:
    // m_text is declared before m_previous, so its buffer exists when it is handed to std::cerr.
    // Text written straight to file descriptor 2, past std::cerr, is not caught.
    ErrorOutput() : m_previous(std::cerr.rdbuf(m_text.rdbuf())) {}
    // Runs before m_text is destroyed; otherwise std::cerr would go on writing into a dead buffer.
    ~ErrorOutput() { std::cerr.rdbuf(m_previous); }
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;
    [[nodiscard]] std::string text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    // The stream's own buffer, borrowed and never freed here.
    std::streambuf* m_previous;
};

class SecondLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_bus.running()) << "dbus-daemon could not be started";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_dir = scratch("second");
        // The journal outlives a single test, so an "open 3" left from before would satisfy the
        // wait in the first test without anything having happened.
        host_test::tap_journal().clear();
        m_app = host_test::tap_app();
        // Replaces the tap app's way of opening a picture with a note in the journal, which is how
        // a test sees that a request has come through to the app.
        m_app.open_picture = [](host::World&, int n) -> std::optional<std::string> {
            host_test::tap_journal().push_back("open " + std::to_string(n));
            return std::nullopt;
        };
        m_options.launch.data_dir = m_dir / "data";
        m_options.launch.resources_dir = m_dir;
        m_options.launch.width = 100;
        m_options.launch.height = 200;
        m_options.software = true;
        m_options.single_instance = true;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    static bool journal_has(const std::string& what) {
        const auto& j = host_test::tap_journal();
        return std::find(j.begin(), j.end(), what) != j.end();
    }

    // The order of these two members matters: the address is read from the bus, so the bus has to
    // be built first and is destroyed last.
    PrivateBus m_bus;
    SessionAddress m_session{m_bus.address()};
    std::filesystem::path m_dir;
    host::AppDefinition m_app;
    host::DesktopOptions m_options;
    std::vector<std::string> m_bodies; // what the notification service was asked to show
};

TEST_F(SecondLaunch, BringsTheFirstWindowForwardWithItsPictureAndOpensNone) {
    host_test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.running());
    auto first = host::DesktopHost::create(m_app, m_options);
    ASSERT_TRUE(first.ok()) << first.error();
    first.value()->step();

    // A copy, so both launches name the same data folder and differ in the picture asked for and
    // nothing else.
    host::DesktopOptions second = m_options;
    second.launch.open_picture = 3;
    {
        // Without a display: a second launch needs none, it opens nothing.
        EnvValue display("DISPLAY", nullptr);
        // Inside the block, so that std::cerr is itself again before the first app is stepped.
        ErrorOutput err;
        EXPECT_EQ(host::run_desktop(m_app, second), 0);
        EXPECT_NE(err.text().find("already running"), std::string::npos) << err.text();
        EXPECT_NE(err.text().find("brought forward"), std::string::npos) << err.text();
    }
    // Both launches share this thread, so the first app gets no step while run_desktop runs and
    // the picture may still be waiting to be opened. Up to 100 steps with pauses of 2 ms give it
    // at least 200 ms.
    for (int i = 0; i < 100 && !journal_has("open 3"); ++i) {
        first.value()->step();
        SDL_Delay(2);
    }
    EXPECT_TRUE(journal_has("open 3")) << "the first app opens the picture asked for";
}

TEST_F(SecondLaunch, SaysTheAppRunsWhenTheFirstCannotBeReachedAndNotifiesWithoutATerminal) {
    test_fixtures::FakeBusService notifications(m_bus.address(), "org.freedesktop.Notifications",
                                                "/org/freedesktop/Notifications", k_notifications,
                                                [this](const std::string&, GVariant* parameters) {
                                                    const gchar* body = nullptr;
                                                    // Child 4 is the body, after the app name (0), the
                                                    // replaced id (1), the icon (2) and the title (3).
                                                    // "&s" lends a pointer into the parameters, so the
                                                    // text is copied into m_bodies before the call ends.
                                                    g_variant_get_child(parameters, 4, "&s", &body);
                                                    m_bodies.push_back(body);
                                                    return g_variant_new("(u)", 1u);
                                                });
    ASSERT_TRUE(notifications.owns_name());
    // A first app that owns no name on the bus (a headless run, or one started without a bus).
    std::filesystem::create_directories(m_options.launch.data_dir);
    host::InstanceLock::Outcome outcome{};
    // The test itself holds the data folder's lock for as long as `held` lives. The launches below
    // therefore find the folder taken but nobody on the bus to ask.
    auto held = host::InstanceLock::acquire(m_options.launch.data_dir, outcome);
    ASSERT_EQ(outcome, host::InstanceLock::Outcome::Held);
    // Nothing answers at this display, so an attempt to open a window would show up as the "no
    // display" message ruled out below.
    EnvValue display("DISPLAY", ":987"); // no window may be tried either
    // The app gives the notification's text in the user's language; the terminal's line stays
    // English.
    const std::string german = "Die App läuft bereits.\nWechsle zu ihrem Fenster.";
    struct Case {
        const char* name;
        // An unset function and one that returns an empty string must both lead to the English
        // text.
        std::function<std::string()> text;
        std::string expected; // empty: the English text
    };
    const Case cases[] = {
        {"no text from the app", {}, ""},
        {"an empty text", [] { return std::string(); }, ""},
        {"the user's language", [&] { return german; }, german},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::DesktopOptions options = m_options;
        options.already_running_text = c.text;
        ErrorOutput err;
        EXPECT_EQ(host::run_desktop(m_app, options), 0);
        EXPECT_NE(err.text().find("already running"), std::string::npos) << err.text();
        EXPECT_EQ(err.text().find("no display"), std::string::npos) << err.text();
        // "Fenster" occurs in the German text alone, so its absence shows that the translation
        // stayed out of the terminal's line.
        EXPECT_EQ(err.text().find("Fenster"), std::string::npos) << err.text();
    }
    // ErrorOutput swaps the buffer of std::cerr and leaves descriptor 2 as the test was started
    // with it. Run from a terminal, the launches rightly send no notification, and there are no
    // bodies to check.
    if (isatty(STDERR_FILENO)) {
        GTEST_SKIP() << "the test's standard error is a terminal: no notification is due";
    }
    std::vector<std::string> bodies;
    // The bodies are filled in by the service's handler, so they are copied through inspect and
    // not read directly.
    notifications.inspect([&] { bodies = m_bodies; });
    // One body for each case, in the order of the table, so an index below is the row of its case.
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_NE(bodies[0].find("already running"), std::string::npos) << bodies[0];
    EXPECT_EQ(bodies[1], bodies[0]);
    EXPECT_EQ(bodies[2], german);
}

} // namespace
