#pragma once

namespace app {

// Parses the command line and runs the app in a window or headless; returns the exit code.
int run(int argc, char** argv);

} // namespace app
