#pragma once

// Usage events on a desktop are kept on the computer, never sent anywhere: one JSON line per
// event (its time and name) in the user's state folder, `events.jsonl`. When the file would
// pass its size limit it becomes `events.jsonl.1` (replacing the older one) and a new file
// starts, so the log never takes more than twice the limit. The folder and files are the
// user's alone (modes 0700 and 0600). Every line is whole or absent: a line a full disk or a
// kill tore off is cut away before the next one is appended.
//
// Event names are the app's own texts (screens, buttons, picture numbers); parameters are not
// written, so nothing of the user (paths, what they typed) reaches the file.
//
// The user can switch the log off with the environment variable VINTARO_NO_USAGE_EVENTS (any
// value but "" or "0"); the start-up check then answers "not ready" and nothing is written.

#include "host/platform.h"

#include <cstdint>
#include <filesystem>

namespace host {

// $XDG_STATE_HOME/vintaro, or ~/.local/state/vintaro; empty when neither is known.
[[nodiscard]] std::filesystem::path default_state_dir();

// Whether the environment asks for no usage events.
[[nodiscard]] bool usage_events_switched_off_by_environment();

class DesktopEventsLog : public Analytics {
public:
    static constexpr std::uintmax_t k_default_limit = 256 * 1024;

    explicit DesktopEventsLog(std::filesystem::path state_dir,
                              std::uintmax_t limit_bytes = k_default_limit,
                              bool switched_off = usage_events_switched_off_by_environment());

    void initialise(std::function<void(bool ready)> ready) override;
    void log_event(const std::string& name,
                   const std::map<std::string, std::string>& parameters) override;

    [[nodiscard]] std::filesystem::path file() const { return m_dir / "events.jsonl"; }

private:
    std::filesystem::path m_dir;
    std::uintmax_t m_limit;
    bool m_switched_off;
    bool m_ready = false;
    bool m_told_failure = false;
};

} // namespace host
