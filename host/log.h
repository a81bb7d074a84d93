#pragma once

// One process-wide diagnostic log. Lines go to the installed sink (the platform's log
// service); without one they go to standard error, unless the log is quiet (a window opened
// by a person, where a terminal full of diagnostics helps nobody). Tests install a sink to
// read them.

#include <functional>
#include <string_view>

namespace host {

using LogSink = std::function<void(std::string_view line)>;

// Writes one line to the log.
void log_line(std::string_view line);

// Replaces the sink and returns the previous one; an empty sink means standard error.
LogSink set_log_sink(LogSink sink);

// Whether lines without a sink are dropped instead of written to standard error.
enum class LogEcho { Terminal, Quiet };
void set_log_echo(LogEcho echo);

} // namespace host
