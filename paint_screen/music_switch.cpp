/*
 * Keeps the looks, the stored marker and the loop in step with one flag. Reading only sets the
 * flag; applying must follow for it to be seen and heard.
 */
#include "paint_screen/music_switch.h"

#include "engine/engine_links.h"
#include "engine/work_storage.h"
#include "host/node.h"
#include "host/settings_store.h"

namespace app {

namespace ws = work_storage;

void MusicSwitch::read(const host::SettingsStore& settings) {
    m_on = settings.has(ws::k_music_on);
}

void MusicSwitch::apply(host::SettingsStore& settings, SoundLink* sound) {
    if (m_looks[0]) {
        m_looks[0]->set_active(m_on);
    }
    if (m_looks[1]) {
        m_looks[1]->set_active(!m_on);
    }
    if (m_on) {
        ws::set_marker(settings, ws::k_music_on);
        if (sound) {
            sound->PustiLoop(k_loop);
        }
    } else {
        // Removed rather than set to a false value, because reading tests only that the key
        // exists.
        settings.remove(ws::k_music_on);
        if (sound) {
            sound->ZaustaviLoop(k_loop);
        }
    }
}

} // namespace app
