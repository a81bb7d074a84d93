// The desktop's services other than reminders: outside links, the network check, free
// storage and the local usage-events log.

#include "fixtures/log_capture.h"
#include "host/desktop/desktop_events_log.h"
#include "host/desktop/desktop_links.h"
#include "host/desktop/desktop_network.h"
#include "host/desktop/desktop_storage.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The process id in the name keeps test programs running side by side apart, and the given name
// keeps tests of one process apart. Leftovers are deleted first, so the folder starts empty; the
// caller removes it when done.
std::filesystem::path fresh_dir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vintaro-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string read_all(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DesktopLinks, OnlyWebAddressesCount) {
    const std::pair<const char*, bool> cases[] = {
        {"https://vintaro.app", true},
        {"http://example.org/a?b=c&d=$(id);`id`", true},
        {"HTTPS://Example.org", true},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://-x", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {"ftp://example.org", false},
        {"vintaro.app", false},
    };
    for (const auto& [address, web] : cases) {
        EXPECT_EQ(host::is_web_address(address), web) << address;
    }
}

// The desktop's own application folders and defaults, in a folder of the test's own, while
// alive: a "browser" that handles web and software-centre addresses and writes the arguments
// it was started with.
class DesktopHandlers {
public:
    DesktopHandlers() : m_dir(fresh_dir("links")) {
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME",
                                 "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP"}) {
            // The value is copied at once because the setenv calls below may invalidate the
            // pointer. An unset variable is kept as nullopt, apart from one set to an empty
            // string.
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        const auto opener = m_dir / "browser";
        // The script writes its argument count and then each argument, all followed by "|", so a
        // start with the single argument X leaves "1|X|". It writes to a temporary name and
        // renames it, so whoever waits for the record never reads half of it.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record().string()
                              << ".tmp'\nmv '" << record().string() << ".tmp' '"
                              << record().string() << "'\n";
        // Without the execute permission the script could not be started as an application.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        std::filesystem::create_directories(m_dir / "data" / "applications");
        // The entry takes https and appstream but not http; the test of an address without a
        // handler depends on that gap. "%u" stands for a single address.
        std::ofstream(m_dir / "data" / "applications" / "browser.desktop")
            << "[Desktop Entry]\nType=Application\nName=Browser\nExec=" << opener.string()
            << " %u\nMimeType=x-scheme-handler/https;x-scheme-handler/appstream;\n";
        // Both the "data" and "config" folders exist before the variables point to them. The
        // system-wide lists are pointed at "none", which is not created here, so applications
        // installed on the machine do not take part.
        std::filesystem::create_directories(m_dir / "config");
        std::ofstream(m_dir / "config" / "mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/https=browser.desktop\n"
               "x-scheme-handler/appstream=browser.desktop\n";
        ::setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (m_dir / "none").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (m_dir / "none").c_str(), 1);
        ::unsetenv("XDG_CURRENT_DESKTOP");
    }
    // Variables that were unset before are unset again, not left as empty strings, so later tests
    // see the environment as it was.
    ~DesktopHandlers() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        std::filesystem::remove_all(m_dir);
    }
    // A copy would restore the environment and delete the folder a second time, while the other
    // object still needs them.
    DesktopHandlers(const DesktopHandlers&) = delete;
    DesktopHandlers& operator=(const DesktopHandlers&) = delete;

    [[nodiscard]] std::filesystem::path record() const { return m_dir / "opened"; }
    [[nodiscard]] const std::filesystem::path& dir() const { return m_dir; }
    // What the browser was last started with, once it has been.
    std::string opened() {
        // The browser is a separate process, so its record is polled for up to 500 times 10 ms,
        // about five seconds. If it never comes, the text is empty and the caller's comparison
        // fails instead of hanging.
        for (int i = 0; i < 500 && !std::filesystem::exists(record()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::string text = read_all(record());
        // Removing the record makes the next call wait for the next start and not return this one
        // again.
        std::filesystem::remove(record());
        return text;
    }

private:
    std::filesystem::path m_dir;
    // Name and earlier value of each changed variable; nullopt means it was unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(DesktopLinks, TheDesktopsHandlerGetsTheAddressAsItsOneArgumentWithoutAShell) {
    // Declared first so that the handlers are in place before anything is opened and are torn down
    // only after the links object is gone.
    DesktopHandlers desktop;
    host::DesktopLinks links;
    host_test::LogCapture log;
    // The refusal is checked right after the call with no waiting, so it has to be logged before
    // open returns.
    links.open("file:///etc/passwd");
    EXPECT_TRUE(log.mentions("not a web address"));
    // If a shell ever saw this address, it would run the touch command and create the file
    // "owned". ${IFS} stands in for the space, which a web address may not contain.
    const std::string address =
        "https://example.org/?q=a;b&c=$(touch${IFS}" + desktop.dir().string() + "/owned)";
    links.open(address);
    // The leading "1" shows that the address was not split at its special characters.
    EXPECT_EQ(desktop.opened(), "1|" + address + "|");
    // A software centre's page goes to the application for its scheme too.
    links.open("appstream://app.vintaro.coloring");
    EXPECT_EQ(desktop.opened(), "1|appstream://app.vintaro.coloring|");
    // Checked only after both browser starts have been recorded, since before that a shell might
    // not have run yet.
    EXPECT_FALSE(std::filesystem::exists(desktop.dir() / "owned"));
    EXPECT_TRUE(host::desktop_handles_scheme("appstream"));

    // An address no application takes is said in the log, from the opening thread.
    links.open("http://vintaro.app");
    // The fixture has no handler for http. The failure is reported from another thread, so the log
    // is polled for up to about five seconds.
    for (int i = 0; i < 500 && !log.mentions("links: cannot open the address"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(log.mentions("links: cannot open the address"));
}

TEST(DesktopLinks, StoreAddressesAreASoftwareCentrePageOfAnApplicationId) {
    const std::pair<const char*, bool> cases[] = {
        {"appstream://app.vintaro.coloring", true},
        {"appstream://org.example.App_2-b", true},
        {"appstream://", false},
        {"appstream://.hidden", false},
        {"appstream://-x", false},
        {"appstream://a/b", false},
        {"appstream://a b", false},
        {"appstream://a;id", false},
        {"appstream:app.vintaro.coloring", false},
        {"https://vintaro.app", false},
    };
    for (const auto& [address, store] : cases) {
        EXPECT_EQ(host::is_store_address(address), store) << address;
    }
    EXPECT_FALSE(host::desktop_handles_scheme("vintaro-no-such-scheme"));
}

// The desktop's store is its software centre where one handles store pages; without one there
// is no store page, and nothing is ever sold in the app.
TEST(DesktopLinks, StorePagesExistOnlyWhereASoftwareCentreHandlesThem) {
    for (const bool centre : {true, false}) {
        std::vector<std::string> asked;
        // The opener is replaced by one that does nothing and the handler check by one that
        // answers with centre, so the result does not depend on the machine's applications.
        host::DesktopLinks links([](const std::string&) {},
                                 [&](const std::string& scheme) {
                                     asked.push_back(scheme);
                                     return centre;
                                 });
        const std::string page = centre ? "appstream://app.vintaro.coloring" : "";
        EXPECT_EQ(links.app_page("app.vintaro.coloring"), page);
        // The maker's page is the same as the application's page; the maker's name does not appear
        // in it.
        EXPECT_EQ(links.maker_page("Vintaro", "app.vintaro.coloring"), page);
        // An id with a slash gives no page even in the round where a software centre is present.
        EXPECT_EQ(links.app_page("app.vintaro.coloring/../x"), "") << "never a malformed page";
        EXPECT_FALSE(links.sells_in_app());
        // The handler is asked about the bare scheme, without "://".
        EXPECT_EQ(asked.front(), "appstream");
    }
}

TEST(DesktopLinks, TheReviewPromptIsDeclinedAtOnce) {
    host::DesktopLinks links;
    // Stays empty until the callback runs, and an empty optional is not equal to false. The check
    // below therefore needs the callback to have been called before request returns.
    std::optional<bool> shown;
    links.request([&](bool s) { shown = s; });
    EXPECT_EQ(shown, false);
}

// Only full connectivity is the internet: a captive portal's network, a network the network
// manager finds has no way out (which a hand-written reading of its state took as online), and
// a local one are not.
TEST(DesktopNetwork, OnlyFullConnectivityReachesTheInternet) {
    using host::Connectivity;
    struct Case {
        bool available;
        Connectivity connectivity;
        bool online;
    };
    // Both inputs must agree: full connectivity on an unavailable network still counts as offline.
    const Case cases[] = {
        {true, Connectivity::Full, true},     {true, Connectivity::Portal, false},
        {true, Connectivity::Limited, false}, {true, Connectivity::Local, false},
        {false, Connectivity::Full, false},   {false, Connectivity::Local, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::reaches_internet(c.available, c.connectivity), c.online)
            << static_cast<int>(c.connectivity) << (c.available ? " available" : " unavailable");
    }
}

// The answer is the process's network monitor's.
TEST(DesktopNetwork, AnswersAsTheNetworkMonitorSays) {
    host::DesktopNetwork network;
    // The default monitor is shared and owned by GLib, so it is not released here. Taking the
    // expected answer from it lets the test pass on machines with and without a network.
    GNetworkMonitor* monitor = g_network_monitor_get_default();
    const bool monitor_online =
        g_network_monitor_get_network_available(monitor) &&
        g_network_monitor_get_connectivity(monitor) == G_NETWORK_CONNECTIVITY_FULL;
    EXPECT_EQ(network.internet_reachable(), monitor_online);
}

TEST(DesktopNetwork, AnswersAtOnceAndStopsPromptly) {
    const auto started = std::chrono::steady_clock::now();
    {
        // The inner block ends the object's life before the clock is read again, so the measured
        // time includes its destructor.
        host::DesktopNetwork network;
        (void)network.internet_reachable();
    }
    // The wide bound is there to catch a wait on the network or on shutdown, not to measure speed.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST(DesktopStorage, FreeSpaceOfTheDataFoldersFileSystem) {
    const auto dir = fresh_dir("storage");
    EXPECT_GT(host::DesktopStorage(dir).free_bytes(), 0);
    host_test::LogCapture log;
    // A failed query gives -1, which stays distinct from 0 for a full disk.
    EXPECT_EQ(host::DesktopStorage(dir / "missing").free_bytes(), -1);
    EXPECT_TRUE(log.mentions("storage:"));
    std::filesystem::remove_all(dir);
}

// The state folder (where the window's log and the usage events are kept) as the XDG base
// directory rules have it: XDG_STATE_HOME only when it is an absolute path.
TEST(DesktopStateFolder, FollowsTheXdgRules) {
    // Holds the values from before the test, in the order of names; an empty entry means the
    // variable was unset.
    std::optional<std::string> saved[2];
    const char* names[] = {"XDG_STATE_HOME", "HOME"};
    for (int i = 0; i < 2; ++i) {
        if (const char* value = std::getenv(names[i])) {
            saved[i] = value;
        }
    }
    struct Case {
        const char* state_home; // null: unset
        const char* home;
        std::filesystem::path folder;
    };
    // An empty or relative XDG_STATE_HOME is treated as unset and the folder under HOME is used.
    // With neither variable there is no folder, and the path is empty.
    const Case cases[] = {
        {"/srv/state", "/home/ana", "/srv/state/vintaro"},
        {nullptr, "/home/ana", "/home/ana/.local/state/vintaro"},
        {"", "/home/ana", "/home/ana/.local/state/vintaro"},
        {"relative/state", "/home/ana", "/home/ana/.local/state/vintaro"},
        {nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state_home ? c.state_home : "unset");
        for (int i = 0; i < 2; ++i) {
            const char* value = i == 0 ? c.state_home : c.home;
            // Null has to unset the variable, because setting it to an empty string is a case of
            // its own in the table.
            value ? setenv(names[i], value, 1) : unsetenv(names[i]);
        }
        EXPECT_EQ(host::default_state_dir(), c.folder);
    }
    for (int i = 0; i < 2; ++i) {
        saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
    }
}

TEST(DesktopEventsLog, EachEventIsOneJsonLineInAPrivateFile) {
    // The last two folders do not exist yet, so the log has to create them itself and the
    // permissions checked below are its own doing.
    const auto dir = fresh_dir("events") / "state" / "vintaro";
    host::DesktopEventsLog events(dir, 4096, false);
    std::optional<bool> ready;
    events.initialise([&](bool r) { ready = r; });
    // The callback has already run when initialise returns.
    EXPECT_EQ(ready, true);
    events.log_event("Ekran__Library", {{"path", "/home/someone/secret"}});
    events.log_event("Bojanka__7", {});
    const std::string text = read_all(events.file());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // The closing brace directly after the name shows that no further field follows it.
    EXPECT_NE(text.find("\"event\":\"Ekran__Library\"}\n"), std::string::npos);
    EXPECT_NE(text.find("\"event\":\"Bojanka__7\"}\n"), std::string::npos);
    EXPECT_EQ(text.find("secret"), std::string::npos) << "parameters are never written";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("{\"time\":\"20", 0), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(events.file().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dir.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Two steps up from "vintaro" is the folder that fresh_dir made.
    std::filesystem::remove_all(dir.parent_path().parent_path());
}

TEST(DesktopEventsLog, APassedLimitRotatesTheFileSoTheLogStaysSmall) {
    const auto dir = fresh_dir("events-rotate");
    // Each line takes at least 35 bytes, so 100 events need 3500 or more. Two files of at most
    // 1000 bytes cannot hold them, and the oldest events have to go.
    constexpr std::uintmax_t limit = 1000;
    host::DesktopEventsLog events(dir, limit, false);
    // An empty callback is accepted.
    events.initialise({});
    for (int i = 0; i < 100; ++i) {
        events.log_event("Klik__Undo_" + std::to_string(i), {});
    }
    const auto old = std::filesystem::path(events.file().string() + ".1");
    EXPECT_LE(std::filesystem::file_size(events.file()), limit);
    // file_size throws when the file is missing, so this also shows that a rotation took place.
    EXPECT_LE(std::filesystem::file_size(old), limit);
    EXPECT_NE(read_all(events.file()).find("Klik__Undo_99\""), std::string::npos);
    EXPECT_EQ(read_all(events.file()).find("Klik__Undo_0\""), std::string::npos);
    std::filesystem::remove_all(dir);
}

// Every line of the file, and whether the file ends with a line break.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    // A last piece without a line break is returned as well: "a\nb" gives two lines and "a\n"
    // gives one. A torn end is thus counted and not overlooked.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Whether a line is one whole event as the log writes it.
bool whole_event(const std::string& line) {
    // The brace count catches a torn start joined to a whole event, which would have the right
    // beginning and end but two opening braces.
    return line.starts_with("{\"time\":\"") && line.ends_with("\"}") &&
           std::count(line.begin(), line.end(), '{') == 1;
}

// A line torn by a kill mid-write or by a short write on a full disk is cut away, so that the
// lines after it stay whole (not "{"time":"..{"time":...}").
TEST(DesktopEventsLog, EveryLineIsWholeAfterATornLineOrAShortWrite) {
    const auto dir = fresh_dir("events-torn");
    // The limit of 1 MiB is far above what the test writes, so no rotation disturbs the line
    // counts.
    host::DesktopEventsLog events(dir, 1 << 20, false);
    events.initialise({});
    events.log_event("Ekran__Library", {});
    {
        // What a kill in the middle of a write leaves.
        std::ofstream torn(events.file(), std::ios::app | std::ios::binary);
        // No line break follows, so a plain append would continue this line. The stream closes
        // with the block, which puts the text in the file before the next event.
        torn << "{\"time\":\"2027-01-";
    }
    events.log_event("Ekran__Paint", {});
    auto lines = lines_of(read_all(events.file()));
    // Two lines, not three: the torn piece is removed, not finished off with a line break. The
    // assertion also guards the indexing below.
    ASSERT_EQ(lines.size(), 2u) << read_all(events.file());
    EXPECT_TRUE(whole_event(lines[0]) && whole_event(lines[1])) << read_all(events.file());
    EXPECT_NE(lines[1].find("Ekran__Paint"), std::string::npos);

    // A full disk: the child's file size limit lets only part of the next line be written.
    const auto before = std::filesystem::file_size(events.file());
    // The size limit has to apply to a child only, because it would also hold for everything the
    // test process writes afterwards.
    const pid_t pid = fork();
    if (pid == 0) {
        // By default this signal would kill the child at the limit; ignored, it lets the write
        // come back short or fail, as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        // The limit is on the size of the whole file, so ten bytes of the next line fit and the
        // rest do not.
        const rlimit limit{before + 10, before + 10};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(64);
        }
        events.log_event("Bojanka__3", {});
        // _exit leaves without running destructors or the remaining tests in the child. Code 64
        // above tells a failed setup from this normal end.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::filesystem::file_size(events.file()), before) << "the short line is taken back";
    // The parent's own log object carries on after the child's cut. The three lines are Library,
    // Paint and Share; the child's event is lost as a whole.
    events.log_event("Ekran__Share", {});
    lines = lines_of(read_all(events.file()));
    ASSERT_EQ(lines.size(), 3u) << read_all(events.file());
    for (const std::string& line : lines) {
        EXPECT_TRUE(whole_event(line)) << line;
    }
    EXPECT_NE(lines[2].find("Ekran__Share"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(DesktopEventsLog, SwitchedOffByTheEnvironmentNothingIsWritten) {
    const auto dir = fresh_dir("events-off");
    const char* old = std::getenv("VINTARO_NO_USAGE_EVENTS");
    // Copied because setenv may invalidate the pointer; later on, old only tells whether the
    // variable was set.
    const std::string saved = old ? old : "";
    // Both "0" and an empty value leave the events on.
    const std::pair<const char*, bool> cases[] = {
        {"1", true}, {"yes", true}, {"0", false}, {"", false}};
    for (const auto& [value, off] : cases) {
        ::setenv("VINTARO_NO_USAGE_EVENTS", value, 1);
        EXPECT_EQ(host::usage_events_switched_off_by_environment(), off) << value;
    }
    ::setenv("VINTARO_NO_USAGE_EVENTS", "1", 1);
    // The switch is read at construction. The variable is put back before initialise, and the log
    // still stays off.
    host::DesktopEventsLog events(dir / "vintaro");
    old ? (void)::setenv("VINTARO_NO_USAGE_EVENTS", saved.c_str(), 1)
        : (void)::unsetenv("VINTARO_NO_USAGE_EVENTS");
    std::optional<bool> ready;
    host_test::LogCapture log;
    events.initialise([&](bool r) { ready = r; });
    events.log_event("Ekran__Paint", {});
    // The callback does run and reports false; an empty optional would fail here.
    EXPECT_EQ(ready, false);
    EXPECT_FALSE(std::filesystem::exists(events.file()));
    EXPECT_TRUE(log.mentions("VINTARO_NO_USAGE_EVENTS"));
    std::filesystem::remove_all(dir);
}

} // namespace
