// The music switch driven alone: its two looks, a settings store in memory and a sound player
// that writes down what it is told.

#include "engine/engine_links.h"
#include "host/settings_store.h"
#include "paint_screen/music_switch.h"
#include "part_tree.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// apply carries the choice to three places, which the tests check in turn: the active node, the
// MusicON key and the loop call on the sound player. The recorder writes calls down as short
// strings, so one comparison covers both the kind of call and its index. The flag is set through
// on() first, and apply follows.
struct HeardSounds : app::SoundLink {
    std::vector<std::string> heard;
    void PustiZvuk(int index) override { heard.push_back("sound " + std::to_string(index)); }
    void PustiLoop(int index) override { heard.push_back("loop " + std::to_string(index)); }
    void ZaustaviLoop(int index) override { heard.push_back("stop " + std::to_string(index)); }
};

class MusicSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_on = &m_tree.root().add_child("on");
        m_off = &m_tree.root().add_child("off");
        m_switch.attach({m_on, m_off});
    }

    app_test::PartTree m_tree;
    std::unique_ptr<host::SettingsStore> m_settings = host::SettingsStore::open_in_memory();
    HeardSounds m_sounds;
    app::MusicSwitch m_switch;
    host::Node* m_on = nullptr;
    host::Node* m_off = nullptr;
};

TEST_F(MusicSwitchTest, TheChoiceIsShownKeptAndHeard) {
    struct Case {
        bool on;
        const char* heard;
    };
    // Going back to on at the end shows that the key returns after being removed.
    for (const Case c : {Case{true, "loop 2"}, Case{false, "stop 2"}, Case{true, "loop 2"}}) {
        SCOPED_TRACE(c.on);
        m_switch.on() = c.on;
        m_switch.apply(*m_settings, &m_sounds);
        EXPECT_EQ(m_on->active_self(), c.on);
        EXPECT_EQ(m_off->active_self(), !c.on);
        // The presence of the key is the choice itself: off leaves no key behind.
        EXPECT_EQ(m_settings->has("MusicON"), c.on);
        EXPECT_EQ(m_sounds.heard.back(), c.heard);
        // A switch made again reads the same choice.
        app::MusicSwitch again;
        // This switch has no nodes attached, so its answer can come only from the settings.
        again.read(*m_settings);
        EXPECT_EQ(again.on(), c.on);
    }
}

TEST_F(MusicSwitchTest, WithoutASoundPlayerTheChoiceIsStillKept) {
    m_switch.on() = true;
    // A null player is accepted; the key and the looks must not depend on it.
    m_switch.apply(*m_settings, nullptr);
    EXPECT_TRUE(m_settings->has("MusicON"));
    EXPECT_TRUE(m_on->active_self());
}

} // namespace
