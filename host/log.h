#pragma once

// One process-wide diagnostic log. Lines go to the installed sink (the platform's log
// service); without one they go to standard error. Tests install a sink to read them.

#include <functional>
#include <string_view>

namespace host {

using LogSink = std::function<void(std::string_view line)>;

// Writes one line to the log.
void log_line(std::string_view line);

// Replaces the sink and returns the previous one; an empty sink means standard error.
LogSink set_log_sink(LogSink sink);

} // namespace host
