/*
 * Counts in the settings store: a stored 1 becomes 2 and returns false, a stored 2 becomes 3 and
 * returns true if the marker is unset.
 */
#include "screens/rate_prompt.h"

#include "engine/work_storage.h"
#include "host/settings_store.h"

namespace app {

bool count_share_showing(host::SettingsStore& settings) {
    namespace ws = work_storage;
    const int showings = settings.get_int(ws::k_broj_sherova, 0) + 1;
    settings.set_int(ws::k_broj_sherova, showings);
    if (showings > 2 && !ws::has_marker(settings, ws::k_izasao_rate)) {
        ws::set_marker(settings, ws::k_izasao_rate);
        return true;
    }
    return false;
}

} // namespace app
