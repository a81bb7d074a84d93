#pragma once

// Small helpers for writing JSON text (the runner's `state` and `prefs` lines).

#include <string>
#include <string_view>

namespace host {

// A JSON string literal with quotes, escaping quotes, backslashes and control characters.
[[nodiscard]] std::string json_string(std::string_view text);
// A JSON number for a float: shortest form that reads back exactly; null for NaN/infinity.
[[nodiscard]] std::string json_number(double value);

} // namespace host
