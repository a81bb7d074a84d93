#pragma once

// The desktop's preferred interface languages, read from the environment as the C library's
// message catalogues read them: LANGUAGE (a colon-separated list), then LC_ALL, LC_MESSAGES
// and LANG, each that is set and not the plain "C" or "POSIX" locale.

#include "host/platform.h"

#include <string>

namespace host {

// The preferences as DeviceLanguage::language_code gives them; `lookup` reads one variable
// (null when unset).
[[nodiscard]] std::string environment_languages(const char* (*lookup)(const char* name));

class DesktopLanguage : public DeviceLanguage {
public:
    [[nodiscard]] std::string language_code() override;
};

} // namespace host
