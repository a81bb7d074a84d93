/*
 * Routes each diagnostic line to a sink, a keeper or standard error. One mutex guards those
 * settings and is held for the whole delivery, so a line is handled under a single configuration
 * and lines do not mix.
 */
#include "host/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace host {
namespace {

// Not recursive, and held while a sink or keeper runs, so neither may log or change these
// settings.
std::mutex g_mutex;
LogSink g_sink;
LogKeeper g_keeper;
LogEcho g_echo = LogEcho::Terminal;

void write_to_stderr(std::string text) {
    text += '\n';
    std::fputs(text.c_str(), stderr);
}

} // namespace

void log_line(LogLevel level, std::string_view line) {
    std::lock_guard lock(g_mutex);
    if (g_sink) {
        g_sink(line);
        return;
    }
    // Asked before the echo mode is looked at, so a terminal run keeps its warnings too.
    const bool kept = level != LogLevel::Info && g_keeper && g_keeper(level, line);
    if (g_echo == LogEcho::Terminal) {
        write_to_stderr(std::string(line));
        return;
    }
    // A window: errors always reach the journal; a warning only when the kept log missed it.
    if (level == LogLevel::Error || (level == LogLevel::Warning && !kept)) {
        write_to_stderr("vintaro: " + std::string(line));
    }
}

void log_line(std::string_view line) {
    log_line(LogLevel::Info, line);
}

void log_warning(std::string_view line) {
    log_line(LogLevel::Warning, line);
}

void log_error(std::string_view line) {
    log_line(LogLevel::Error, line);
}

LogSink set_log_sink(LogSink sink) {
    std::lock_guard lock(g_mutex);
    // After the swap the parameter holds the previous sink.
    std::swap(g_sink, sink);
    return sink;
}

LogKeeper set_log_keeper(LogKeeper keeper) {
    std::lock_guard lock(g_mutex);
    std::swap(g_keeper, keeper);
    return keeper;
}

void set_log_echo(LogEcho echo) {
    std::lock_guard lock(g_mutex);
    g_echo = echo;
}

} // namespace host
