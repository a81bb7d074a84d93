// My palette driven alone: five own-palette slots and a settings store in memory.

#include "engine/work_storage.h"
#include "host/settings_store.h"
#include "paint_screen/my_palette.h"
#include "paint_screen/palette_looks.h"
#include "part_tree.h"

#include <gtest/gtest.h>

namespace {

namespace ws = app::work_storage;
using app::MyPalette;
using app::SlotLook;

// A palette of five slots is read, tapped and filled, and the tests compare the colours it holds,
// the looks of its nodes and the values under the myColor keys. read takes the colours from the
// settings and tint passes them on to the nodes, while fill stores a colour and selects its slot
// in one call. The held sideways state is separate from the slots: it is taken once and given back
// once.
class MyPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<host::Node*> slots;
        for (int i = 0; i < 5; ++i) {
            slots.push_back(
                &app_test::PartTree::add_my_slot(m_tree.root(), "Pen" + std::to_string(i)));
        }
        m_palette.attach(slots);
    }

    // Gives the first look that my_slot_shows confirms; a slot showing none of the three also
    // counts as Empty.
    SlotLook look(int i) {
        host::Node& slot = *m_palette.slots()[static_cast<std::size_t>(i)];
        for (SlotLook l : {SlotLook::Empty, SlotLook::Selected, SlotLook::Filled}) {
            if (app::my_slot_shows(slot, l)) {
                return l;
            }
        }
        return SlotLook::Empty;
    }

    app_test::PartTree m_tree;
    std::unique_ptr<host::SettingsStore> m_settings = host::SettingsStore::open_in_memory();
    MyPalette m_palette;
};

TEST_F(MyPaletteTest, ReadingTakesTheStoredColorsAndLeavesTheOthersEmpty) {
    const host::Color red{1, 0, 0, 1};
    ws::write_color(*m_settings, "myColor3", red);
    // The order matters: tint gets no settings and works from the colours read has taken.
    m_palette.read(*m_settings);
    m_palette.tint();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const bool stored = i == 3;
        EXPECT_EQ(m_palette.colors()[static_cast<std::size_t>(i)],
                  stored ? host::to_color32(red) : MyPalette::k_empty);
        EXPECT_EQ(look(i), stored ? SlotLook::Filled : SlotLook::Empty);
        EXPECT_EQ(
            host::to_color32(app::my_slot_tint(*m_palette.slots()[static_cast<std::size_t>(i)])),
            stored ? host::to_color32(red) : MyPalette::k_empty);
    }
}

TEST_F(MyPaletteTest, ATapSaysWhatTheSlotHoldsAndIsRemembered) {
    ws::write_color(*m_settings, "myColor1", {0, 1, 0, 1});
    m_palette.read(*m_settings);
    // An empty slot is remembered too, so last_tapped becomes 0 although there is no colour to
    // use.
    EXPECT_EQ(m_palette.tap(0), MyPalette::Tap::Empty);
    EXPECT_EQ(m_palette.last_tapped(), 0);
    EXPECT_EQ(m_palette.tap(1), MyPalette::Tap::Filled);
    // The tap before did not select the slot; only after select does the same tap answer Selected
    // instead of Filled.
    m_palette.select(1);
    EXPECT_EQ(m_palette.tap(1), MyPalette::Tap::Selected);
    // The valid indices are 0 to 4, so 7 and -1 test both sides of the range.
    EXPECT_EQ(m_palette.tap(7), MyPalette::Tap::Missing);
    EXPECT_EQ(m_palette.tap(-1), MyPalette::Tap::Missing);
    EXPECT_EQ(m_palette.last_tapped(), 1) << "a tap beside the slots leaves the last one";
}

TEST_F(MyPaletteTest, FillingKeepsTheColorUnderItsKeyAndSelectsTheSlot) {
    const host::Color blue{0, 0, 1, 1};
    ASSERT_TRUE(m_palette.fill(*m_settings, 4, blue));
    EXPECT_EQ(look(4), SlotLook::Selected);
    EXPECT_EQ(m_palette.colors()[4], host::to_color32(blue));
    const auto stored = ws::read_stored_color(*m_settings, "myColor4");
    ASSERT_TRUE(stored);
    EXPECT_EQ(host::to_color32(*stored), host::to_color32(blue));
    // What a slot falls back to depends on its content: slot 4 holds a colour and becomes Filled,
    // slot 0 never had one and stays Empty.
    m_palette.deselect();
    EXPECT_EQ(look(4), SlotLook::Filled);
    EXPECT_EQ(look(0), SlotLook::Empty);
    // Read back by another palette from the same store.
    MyPalette again;
    // Five null slots are enough here, since reading the colours must work without nodes.
    again.attach(std::vector<host::Node*>(5, nullptr));
    again.read(*m_settings);
    EXPECT_EQ(again.colors()[4], host::to_color32(blue));
    // Index 5 is one past the last slot; fill must refuse it before anything reaches the settings.
    EXPECT_FALSE(m_palette.fill(*m_settings, 5, blue));
    EXPECT_FALSE(m_settings->has("myColor5"));
}

TEST_F(MyPaletteTest, SidewaysSwipesComeBackAsTheyWereBeforeThePickerFirstOpened) {
    EXPECT_EQ(m_palette.release_sideways(), std::nullopt) << "nothing held";
    m_palette.hold_sideways(true);
    m_palette.hold_sideways(false); // opened again while held: the first state counts
    EXPECT_EQ(m_palette.release_sideways(), std::optional<bool>(true));
    EXPECT_EQ(m_palette.release_sideways(), std::nullopt);
    // The release cleared the held state, so this hold counts as a first one again. A held false
    // must come back as a value, distinct from nothing held.
    m_palette.hold_sideways(false);
    EXPECT_EQ(m_palette.release_sideways(), std::optional<bool>(false));
}

} // namespace
