/*
 * Sends each line to the sink or to standard error, with one mutex guarding the sink, the echo
 * setting and the writing.
 */
#include "host/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace host {
namespace {

std::mutex g_mutex;
LogSink g_sink;
LogEcho g_echo = LogEcho::Terminal;

} // namespace

void log_line(std::string_view line) {
    std::lock_guard lock(g_mutex);
    if (g_sink) {
        // The sink runs with the mutex held, so it must not call log_line or set_log_sink itself.
        g_sink(line);
        return;
    }
    if (g_echo == LogEcho::Quiet) {
        return;
    }
    std::string text(line);
    text += '\n';
    std::fputs(text.c_str(), stderr);
}

LogSink set_log_sink(LogSink sink) {
    std::lock_guard lock(g_mutex);
    std::swap(g_sink, sink);
    return sink;
}

void set_log_echo(LogEcho echo) {
    std::lock_guard lock(g_mutex);
    g_echo = echo;
}

} // namespace host
