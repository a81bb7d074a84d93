/*
 * Joins the locale environment variables into one colon-separated list, LANGUAGE first and LANG
 * last.
 */
#include "host/desktop/desktop_language.h"

#include <cstdlib>
#include <string_view>

namespace host {

std::string environment_languages(const char* (*lookup)(const char* name)) {
    std::string list;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(variable);
        if (!value || !*value) {
            continue;
        }
        const std::string_view v = value;
        // C, POSIX and forms like C.UTF-8 name no language; if nothing else is set, the list stays
        // empty.
        if (v == "C" || v == "POSIX" || v.starts_with("C.")) {
            continue;
        }
        if (!list.empty()) {
            list += ':';
        }
        // Suffixes and repeats are kept: LANGUAGE=de:en with LANG=de_DE.UTF-8 gives
        // de:en:de_DE.UTF-8.
        list += v;
    }
    return list;
}

std::string DesktopLanguage::language_code() {
    return environment_languages([](const char* name) -> const char* { return std::getenv(name); });
}

} // namespace host
