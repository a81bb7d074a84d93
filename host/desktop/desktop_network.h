#pragma once

// Whether the internet can be reached, on a desktop, as GIO's network monitor knows it: the
// network manager's connectivity check where one runs (a captive portal or a network with no
// way out is not the internet), the desktop portal inside a sandbox, else the kernel's routes.
// The monitor is watched by one thread for the whole process, with a main context of its
// own; the app's question reads the last answer and never waits.

#include "host/platform.h"

namespace host {

// What the network monitor can say of the network.
enum class Connectivity { Local, Limited, Portal, Full };

// Whether a network that is `available` (a route out exists) with that connectivity reaches
// the internet: only full connectivity does.
[[nodiscard]] bool reaches_internet(bool available, Connectivity connectivity);

class DesktopNetwork : public Reachability {
public:
    // Starts the process's watch of the network monitor the first time, and waits a moment
    // for its first answer.
    DesktopNetwork();

    bool internet_reachable() override;
};

} // namespace host
