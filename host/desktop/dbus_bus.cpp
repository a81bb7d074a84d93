/*
 * Finds the address of a bus, opens a GIO connection of its own to it and hands that over in a
 * smart pointer whose deleter closes it. connect_bus asks bus_address first and gives up at once
 * when the answer is empty. Connecting and closing are synchronous, so the calling thread waits
 * for both.
 */
#include "host/desktop/dbus_bus.h"

#include <cstdlib>
#include <filesystem>
#include <gio/gio.h>

namespace host {
namespace {

std::string bus_address(Bus bus) {
    const char* variable =
        bus == Bus::Session ? "DBUS_SESSION_BUS_ADDRESS" : "DBUS_SYSTEM_BUS_ADDRESS";
    if (const char* address = std::getenv(variable); address && *address) {
        return address;
    }
    std::error_code ec;
    if (bus == Bus::Session) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // Only an absolute folder counts: /run/user/1000 with a "bus" entry gives
        // /run/user/1000/bus. With the error code exists does not throw, and a failed look counts
        // as no bus.
        if (runtime && *runtime == '/' &&
            std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec)) {
            return std::string("unix:path=") + runtime + "/bus";
        }
        return {};
    }
    constexpr const char* k_system_socket = "/var/run/dbus/system_bus_socket";
    return std::filesystem::exists(k_system_socket, ec)
               ? std::string("unix:path=") + k_system_socket
               : std::string{};
}

} // namespace

void BusDeleter::operator()(GDBusConnection* connection) const {
    if (connection) {
        // Dropping a reference closes the connection only when it was the last one, so it is
        // closed first.
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
    }
}

Result<BusConnection> connect_bus(Bus bus) {
    const std::string address = bus_address(bus);
    const char* name = bus == Bus::Session ? "session bus" : "system bus";
    if (address.empty()) {
        return fail(std::string("no ") + name);
    }
    GError* error = nullptr;
    // The message bus flag makes GIO register with the bus and get a unique name before this
    // returns.
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!connection) {
        std::string reason = std::string("cannot reach the ") + name;
        if (error) {
            reason += std::string(": ") + error->message;
            g_error_free(error);
        }
        return fail(reason);
    }
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    return BusConnection(connection);
}

} // namespace host
