#pragma once

// The paint screen's music switch: whether the background music is on, shown by the music
// button's two looks (on, off), kept in the settings store as a marker while it is on (the
// settings dialog reads and writes the same marker), and heard as the sound player's loop.

#include <array>

namespace host {
class Node;
class SettingsStore;
} // namespace host

namespace app {

class SoundLink;

class MusicSwitch {
public:
    // The loop the music plays on.
    static constexpr int k_loop = 2;

    void attach(std::array<host::Node*, 2> looks) { m_looks = looks; }
    [[nodiscard]] std::array<host::Node*, 2>& looks() { return m_looks; }
    [[nodiscard]] bool& on() { return m_on; }

    // Takes the choice from the settings store.
    void read(const host::SettingsStore& settings);
    // Shows the choice, keeps it and starts or stops the loop (when there is a sound player).
    void apply(host::SettingsStore& settings, SoundLink* sound);

private:
    std::array<host::Node*, 2> m_looks{};
    bool m_on = false;
};

} // namespace app
