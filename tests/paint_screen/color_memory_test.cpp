// A colour memory driven alone: ten slots on a page node and a settings store in memory.

#include "engine/work_storage.h"
#include "host/settings_store.h"
#include "paint_screen/color_memory.h"
#include "paint_screen/palette_looks.h"
#include "part_tree.h"

#include <gtest/gtest.h>

namespace {

namespace ws = app::work_storage;

// Colours go into a ColorMemory whose slots are the children of a page, and the tests compare the
// slot tints, the settings keys and the running count. A store returns the slot it used, while the
// count goes on growing past the number of slots; restore goes the other way and rebuilds count
// and tints from the settings. The shades differ by 0.05 in red and blue per step, so a tint tells
// which store wrote it.
host::Color shade(int i) {
    return {static_cast<float>(i) / 20, 0.5f, 1 - static_cast<float>(i) / 20, 1};
}

class ColorMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_page = &m_tree.root().add_child("page");
        for (int i = 0; i < app::ColorMemory::k_slots; ++i) {
            app_test::PartTree::add_pen(*m_page, "Pen" + std::to_string(220 + i));
        }
        m_memory.attach(m_page);
    }

    host::Color tint(int slot) { return app::slot_tint(*m_page->child(slot)); }

    app_test::PartTree m_tree;
    std::unique_ptr<host::SettingsStore> m_settings = host::SettingsStore::open_in_memory();
    // Takes the key of the running number and a function from slot to colour key; the last test
    // passes the picked colours' pair instead.
    app::ColorMemory m_memory{ws::k_last_recent_color, ws::recent_color_key};
    host::Node* m_page = nullptr;
};

TEST_F(ColorMemoryTest, ColorsRotateThroughTheSlotsAndAreKeptUnderTheirKeys) {
    // Twelve stores go round once and then reuse two slots: number 10 lands in slot 0 and number
    // 11 in slot 1.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(m_memory.store(*m_settings, shade(i)), i % 10);
    }
    EXPECT_EQ(m_memory.count(), 12);
    struct Case {
        int slot;
        int color; // the colour last written to the slot
    };
    for (const Case c : {Case{0, 10}, Case{1, 11}, Case{2, 2}, Case{9, 9}}) {
        SCOPED_TRACE(c.slot);
        EXPECT_TRUE(app::same_memory_color(tint(c.slot), shade(c.color)));
        // The key is spelled out rather than built with recent_color_key, so a changed storage
        // name fails here.
        const auto stored =
            ws::read_stored_color(*m_settings, "recentColor" + std::to_string(c.slot));
        ASSERT_TRUE(stored);
        EXPECT_TRUE(app::same_memory_color(*stored, shade(c.color)));
    }
    EXPECT_EQ(m_settings->get_int("lastRecentColor", -1), 11) << "the running number, not wrapped";
}

TEST_F(ColorMemoryTest, AColorIsFoundInTheFirstSlotThatShowsIt) {
    m_memory.store(*m_settings, shade(3));
    m_memory.store(*m_settings, shade(4));
    // Shade 3 now sits in slots 0 and 2, and find must give the lower one.
    m_memory.store(*m_settings, shade(3));
    EXPECT_EQ(m_memory.find(shade(3)), 0);
    EXPECT_EQ(m_memory.find(shade(4)), 1);
    host::Color near = shade(4);
    near.r += 1e-6f; // within the memories' equality
    EXPECT_EQ(m_memory.find(near), 1);
    host::Color other = shade(4);
    // Alpha alone differs, by 0.01, which is already too much for a match.
    other.a = 0.99f;
    EXPECT_EQ(m_memory.find(other), -1);
}

TEST_F(ColorMemoryTest, RestoringTakesTheCountAndTintsOnlyTheSlotsWritten) {
    struct Case {
        int last; // the stored running number; -1 for none
        int count;
        int tinted; // slots that take a stored colour
    };
    // The count is the last number plus one, and the tinted slots are that count capped at ten: 14
    // gives 15 and 10. Without a number both are 0, although the colour keys exist.
    const Case cases[] = {{-1, 0, 0}, {0, 1, 1}, {2, 3, 3}, {14, 15, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        auto settings = host::SettingsStore::open_in_memory();
        for (int i = 0; i < 10; ++i) {
            ws::write_color(*settings, ws::recent_color_key(i), shade(i));
            // The page is shared by the cases, so the slots go back to white; otherwise tints of
            // the case before would pass for restored ones.
            app::tint_slot(*m_page->child(i), {1, 1, 1, 1});
        }
        if (c.last >= 0) {
            settings->set_int(ws::k_last_recent_color, c.last);
        }
        m_memory.restore(*settings);
        EXPECT_EQ(m_memory.count(), c.count);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(app::same_memory_color(tint(i), shade(i)), i < c.tinted) << i;
        }
    }
}

TEST(ColorMemoryAloneTest, WithoutSlotsTheKeysAreStillKept) {
    auto settings = host::SettingsStore::open_in_memory();
    // No page is attached, so there is no slot to return or match, yet store still yields 0 and
    // writes both keys.
    app::ColorMemory memory{ws::k_last_picked_color, ws::picked_color_key};
    EXPECT_EQ(memory.slot(0), nullptr);
    EXPECT_EQ(memory.find(shade(1)), -1);
    EXPECT_EQ(memory.store(*settings, shade(1)), 0);
    EXPECT_TRUE(settings->has("pickedColor0"));
    EXPECT_EQ(settings->get_int("lastPickedColor", -1), 0);
}

} // namespace
