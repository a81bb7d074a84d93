#include "host/desktop/desktop_network.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gio/gio.h>
#include <mutex>
#include <thread>

namespace host {
namespace {

constexpr auto k_first_answer_wait = std::chrono::seconds(2);
// The monitor tells of changes; a look now and then covers a monitor that cannot.
constexpr guint k_look_interval_seconds = 5;

Connectivity connectivity_of(GNetworkConnectivity connectivity) {
    switch (connectivity) {
    case G_NETWORK_CONNECTIVITY_FULL:
        return Connectivity::Full;
    case G_NETWORK_CONNECTIVITY_PORTAL:
        return Connectivity::Portal;
    case G_NETWORK_CONNECTIVITY_LIMITED:
        return Connectivity::Limited;
    case G_NETWORK_CONNECTIVITY_LOCAL:
        break;
    }
    return Connectivity::Local;
}

// The watch of the process's network monitor. GIO's monitor is one per process, bound to the
// main context of the thread that made it, so one thread makes it and runs that context for
// as long as the process lives.
class NetworkWatch {
public:
    static NetworkWatch& get() {
        // Never destroyed: its thread runs until the process ends.
        static NetworkWatch* watch = new NetworkWatch();
        return *watch;
    }

    [[nodiscard]] bool online() const { return m_online.load(); }

    void wait_for_first_answer() {
        std::unique_lock lock(m_mutex);
        m_answered.wait_for(lock, k_first_answer_wait, [this] { return m_first_answer; });
    }

private:
    NetworkWatch() {
        std::thread([this] { run(); }).detach();
    }

    void look(GNetworkMonitor* monitor) {
        m_online = reaches_internet(g_network_monitor_get_network_available(monitor) != FALSE,
                                    connectivity_of(g_network_monitor_get_connectivity(monitor)));
        std::lock_guard lock(m_mutex);
        m_first_answer = true;
        m_answered.notify_all();
    }

    void run() {
        GMainContext* context = g_main_context_new();
        g_main_context_push_thread_default(context);
        GNetworkMonitor* monitor = g_network_monitor_get_default();
        look(monitor);
        auto changed = +[](GObject*, gpointer, gpointer data) {
            auto* self = static_cast<NetworkWatch*>(data);
            self->look(g_network_monitor_get_default());
        };
        g_signal_connect(monitor, "notify::connectivity", G_CALLBACK(changed), this);
        g_signal_connect(monitor, "notify::network-available", G_CALLBACK(changed), this);
        GSource* timer = g_timeout_source_new_seconds(k_look_interval_seconds);
        g_source_set_callback(
            timer,
            [](gpointer data) -> gboolean {
                static_cast<NetworkWatch*>(data)->look(g_network_monitor_get_default());
                return G_SOURCE_CONTINUE;
            },
            this, nullptr);
        g_source_attach(timer, context);
        g_source_unref(timer);
        GMainLoop* loop = g_main_loop_new(context, FALSE);
        g_main_loop_run(loop);
    }

    std::atomic<bool> m_online{false};
    std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_first_answer = false;
};

} // namespace

bool reaches_internet(bool available, Connectivity connectivity) {
    return available && connectivity == Connectivity::Full;
}

DesktopNetwork::DesktopNetwork() {
    NetworkWatch::get().wait_for_first_answer();
}

bool DesktopNetwork::internet_reachable() {
    return NetworkWatch::get().online();
}

} // namespace host
