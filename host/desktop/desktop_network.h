#pragma once

// Whether the internet can be reached, on a desktop. A background thread looks every few
// seconds: it asks the network manager when one runs on the system bus (connected with a
// route beyond the local network), and otherwise reads the kernel's routing tables for a
// default route. The app's question reads the last answer and never waits.

#include "host/platform.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace host {

// Whether the kernel's routing tables, as /proc/net/route and /proc/net/ipv6_route show them,
// hold a usable default route (up, not a reject route, not on the loopback device).
[[nodiscard]] bool has_default_route(std::string_view ipv4_table, std::string_view ipv6_table);

// Whether a network manager state means the internet can be reached: connected, with a
// default route (the site or global states).
[[nodiscard]] bool manager_state_online(unsigned state);

class DesktopNetwork : public Reachability {
public:
    DesktopNetwork();
    DesktopNetwork(const DesktopNetwork&) = delete;
    DesktopNetwork& operator=(const DesktopNetwork&) = delete;
    ~DesktopNetwork() override;

    bool internet_reachable() override { return m_online.load(); }

private:
    void watch();

    std::atomic<bool> m_online{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace host
