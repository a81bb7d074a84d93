#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace app {

// Parses the command line and runs the app in a window or headless; returns the exit code.
int run(int argc, char** argv);

// What a second launch over `data_dir` tells the user when it cannot reach the running app, in
// the user's language: the stored one, else the first of the device's `preferences` (locale
// names separated by colons) that the app has, as a first start would choose. The settings
// are only read (the running app owns them); English where the language lacks the text.
[[nodiscard]] std::string already_running_text(const std::filesystem::path& data_dir,
                                               const std::filesystem::path& resources_dir,
                                               std::string_view preferences);

} // namespace app
