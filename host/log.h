#pragma once

// One process-wide diagnostic log. Every line has a level: information (what the app did),
// a warning (something was wrong and was worked around: a damaged file set aside, a service
// missing) or an error (something the user asked for or made did not happen: a picture not
// saved, a store that does not open).
//
// Where a line goes:
// - to the installed sink when there is one (tests read lines there), and nowhere else;
// - else to standard error when the log echoes to the terminal (headless runs, a window
//   started with --verbose), as the plain line;
// - else (a window opened by a person, where a terminal full of diagnostics helps nobody)
//   only errors reach standard error, prefixed "vintaro: ", for the session's journal; and
//   warnings and errors also go to the kept log file when one is installed (see
//   host/log_file.h). A warning that the kept log cannot take goes to standard error instead.

#include <functional>
#include <string_view>

namespace host {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(std::string_view line)>;

// Writes one line of information to the log.
void log_line(std::string_view line);
// Writes a warning or an error.
void log_warning(std::string_view line);
void log_error(std::string_view line);
void log_line(LogLevel level, std::string_view line);

// Replaces the sink and returns the previous one; an empty sink means standard error.
LogSink set_log_sink(LogSink sink);

// Whether lines without a sink are all written to standard error (Terminal), or only errors
// are (Quiet).
enum class LogEcho { Terminal, Quiet };
void set_log_echo(LogEcho echo);

// Where warnings and errors are kept besides: returns false when the line could not be kept.
// Called under the log's lock, so one line at a time. Returns the previous keeper.
using LogKeeper = std::function<bool(LogLevel level, std::string_view line)>;
LogKeeper set_log_keeper(LogKeeper keeper);

} // namespace host
