/*
 * Keeps one atomic flag current from a background thread. The constructor fills it from the
 * routing tables before the thread starts, so the first question already has an answer; after that
 * watch() alone writes it. Each round asks the network manager over the system bus and falls back
 * to the routes when no state comes back. The mutex guards the stop flag, which the destructor
 * sets before it wakes and joins the thread.
 */
#include "host/desktop/desktop_network.h"

#include "host/desktop/dbus_bus.h"

#include <chrono>
#include <fstream>
#include <gio/gio.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace host {
namespace {

constexpr auto k_look_interval = std::chrono::seconds(5);
constexpr int k_call_timeout_ms = 1000;
constexpr unsigned k_route_up = 0x1;
constexpr unsigned k_route_reject = 0x200;

std::vector<std::string> fields(const std::string& line) {
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), {}};
}

// The number must fill the whole text: "0003" gives 3, while "3z" is refused because stoul stops
// after one character. `out` counts only when the result is true.
bool hex_to_unsigned(const std::string& text, unsigned& out) {
    try {
        std::size_t used = 0;
        const unsigned long value = std::stoul(text, &used, 16);
        out = static_cast<unsigned>(value);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

bool all_zeros(const std::string& text) {
    return !text.empty() && text.find_first_not_of('0') == std::string::npos;
}

std::string read_small_file(const char* path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The network manager's state, or none when no network manager runs.
std::optional<unsigned> manager_state(GDBusConnection* bus) {
    // The flag keeps this question from starting a network manager, and a silent one holds the
    // thread for a second at most.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.NetworkManager", "/org/freedesktop/NetworkManager",
        "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", "org.freedesktop.NetworkManager", "State"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, k_call_timeout_ms, nullptr, nullptr);
    if (!reply) {
        return std::nullopt;
    }
    GVariant* value = nullptr;
    // "(v)" hands out a new reference, so the value is released apart from the reply.
    g_variant_get(reply, "(v)", &value);
    std::optional<unsigned> state;
    if (value && g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) {
        state = g_variant_get_uint32(value);
    }
    if (value) {
        g_variant_unref(value);
    }
    g_variant_unref(reply);
    return state;
}

bool routes_online() {
    return has_default_route(read_small_file("/proc/net/route"),
                             read_small_file("/proc/net/ipv6_route"));
}

} // namespace

bool has_default_route(std::string_view ipv4_table, std::string_view ipv6_table) {
    // Where each table keeps what is looked at: the device, the destination, the destination's
    // mask (a prefix length in the IPv6 table) and the flags. The IPv4 table has a header line.
    struct Columns {
        std::string_view table;
        bool header;
        std::size_t device, destination, mask, flags, count;
    };
    const Columns tables[] = {
        // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
        {ipv4_table, true, 0, 1, 7, 3, 8},
        // destination, prefix length, source, source prefix, next hop, metric, references,
        // use, flags, device
        {ipv6_table, false, 9, 0, 1, 8, 10},
    };
    for (const Columns& c : tables) {
        std::istringstream in{std::string(c.table)};
        std::string line;
        if (c.header) {
            std::getline(in, line);
        }
        while (std::getline(in, line)) {
            const auto f = fields(line);
            unsigned flags = 0;
            // The size test comes first because the other tests index the row. An IPv4 row "eth0
            // 00000000 0102A8C0 0003 0 0 0 00000000" has a zero destination and mask and flags 3,
            // which is up and not reject, so it counts.
            if (f.size() >= c.count && f[c.device] != "lo" && all_zeros(f[c.destination]) &&
                all_zeros(f[c.mask]) && hex_to_unsigned(f[c.flags], flags) &&
                (flags & k_route_up) && !(flags & k_route_reject)) {
                return true;
            }
        }
    }
    return false;
}

bool manager_state_online(unsigned state) {
    constexpr unsigned k_connected_site = 60;
    constexpr unsigned k_connected_global = 70;
    return state == k_connected_site || state == k_connected_global;
}

DesktopNetwork::DesktopNetwork() : m_online(routes_online()) {
    m_thread = std::thread([this] { watch(); });
}

DesktopNetwork::~DesktopNetwork() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void DesktopNetwork::watch() {
    BusConnection bus;
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        // The bus calls and file reads run unlocked, so the destructor can set the stop flag
        // meanwhile.
        lock.unlock();
        if (!bus) {
            if (auto connected = connect_bus(Bus::System)) {
                bus = std::move(connected.value());
            }
        }
        std::optional<unsigned> state = bus ? manager_state(bus.get()) : std::nullopt;
        // A closed connection is dropped so that the next round connects again; an open one
        // without a manager is kept.
        if (bus && !state && g_dbus_connection_is_closed(bus.get())) {
            bus.reset();
        }
        m_online = state ? manager_state_online(*state) : routes_online();
        lock.lock();
        // The predicate is tested before sleeping, so a stop set during the look ends the loop
        // without waiting out the interval.
        m_wake.wait_for(lock, k_look_interval, [this] { return m_stop; });
    }
}

} // namespace host
