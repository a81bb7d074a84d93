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
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.NetworkManager", "/org/freedesktop/NetworkManager",
        "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", "org.freedesktop.NetworkManager", "State"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, k_call_timeout_ms, nullptr, nullptr);
    if (!reply) {
        return std::nullopt;
    }
    GVariant* value = nullptr;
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
    std::istringstream v4{std::string(ipv4_table)};
    std::string line;
    std::getline(v4, line); // the column names
    while (std::getline(v4, line)) {
        // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
        const auto f = fields(line);
        unsigned flags = 0;
        if (f.size() >= 8 && f[0] != "lo" && all_zeros(f[1]) && all_zeros(f[7]) &&
            hex_to_unsigned(f[3], flags) && (flags & k_route_up) && !(flags & k_route_reject)) {
            return true;
        }
    }
    std::istringstream v6{std::string(ipv6_table)};
    while (std::getline(v6, line)) {
        // destination, prefix length, source, source prefix, next hop, metric, references,
        // use, flags, device
        const auto f = fields(line);
        unsigned flags = 0;
        if (f.size() >= 10 && f[9] != "lo" && all_zeros(f[0]) && all_zeros(f[1]) &&
            hex_to_unsigned(f[8], flags) && (flags & k_route_up) && !(flags & k_route_reject)) {
            return true;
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
        lock.unlock();
        if (!bus) {
            if (auto connected = connect_bus(Bus::System)) {
                bus = std::move(connected.value());
            }
        }
        std::optional<unsigned> state = bus ? manager_state(bus.get()) : std::nullopt;
        if (bus && !state && g_dbus_connection_is_closed(bus.get())) {
            bus.reset();
        }
        m_online = state ? manager_state_online(*state) : routes_online();
        lock.lock();
        m_wake.wait_for(lock, k_look_interval, [this] { return m_stop; });
    }
}

} // namespace host
