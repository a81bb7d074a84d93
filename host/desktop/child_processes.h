#pragma once

// Starting other programs without a shell: the program is looked up on PATH and gets its
// arguments as an array, so nothing in an argument (an address, a path) is ever read as a
// command. A program that cannot be started is one log line, never a failure of the app.

#include "host/result.h"

#include <string>
#include <vector>

namespace host {

// Starts `argv[0]` with `argv` and returns at once; the child is reaped by a detached thread,
// so the caller (the main thread) never waits for it. Fails when the program cannot start.
[[nodiscard]] Result<void> start_program(const std::vector<std::string>& argv);

// Starts `argv[0]` with `argv`, waits for it and returns its exit code (128 + the signal for
// a program ended by a signal). For worker threads and short command-line runs only. Fails
// when the program cannot start.
[[nodiscard]] Result<int> run_program_and_wait(const std::vector<std::string>& argv);

} // namespace host
