#pragma once

// When the app asks for a rating: the share screen counts its showings in a run ("BrojSherova",
// forgotten at every start), and at the third one the rate question opens, once per
// installation ("IzasaoRate" stays set whatever the answer).

namespace host {
class SettingsStore;
}

namespace app {

// Counts one showing of the share screen; true when the rate question should open now (the
// key that keeps it from coming back is then already stored).
[[nodiscard]] bool count_share_showing(host::SettingsStore& settings);

} // namespace app
