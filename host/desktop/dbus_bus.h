#pragma once

// Connections to the desktop's message buses (D-Bus through GIO), for the services that talk
// to other programs of the session: the notification service and the network manager.
//
// A connection is made only to a bus that is there: the address from the environment or the
// usual socket. A bus is never started on demand (no autolaunch), and a bus that goes away
// never ends the app, as GIO's shared connections would.

#include "host/result.h"

#include <memory>
#include <string>

typedef struct _GDBusConnection GDBusConnection;

namespace host {

enum class Bus { Session, System };

struct BusDeleter {
    void operator()(GDBusConnection* connection) const;
};
using BusConnection = std::unique_ptr<GDBusConnection, BusDeleter>;

// Connects to the bus; fails with a short reason when there is none.
[[nodiscard]] Result<BusConnection> connect_bus(Bus bus);

} // namespace host
