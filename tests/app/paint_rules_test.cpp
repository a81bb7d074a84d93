// Rules of the painting engine that a small change could break unnoticed: the completion
// allowance, the recent-colour memory keeping each colour once, and a fill waiting until the
// snapshot worker has copied the picture it is about to change.

#include "paint_fixture.h"

namespace {

using app_test::PaintApp;
using host::Color32;

TEST_F(PaintApp, CompletionAllowsTwentyNearWhitePixelsAndNotOneMore) {
    struct Case {
        int white;
        bool complete;
    };
    const Case cases[] = {{0, true}, {20, true}, {21, false}, {25, false}};
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.white);
        open_ready(0);
        settings().remove("CheckFinish0");
        auto px = m_engine->hitTex->pixels32();
        std::fill(px.begin(), px.end(), Color32{250, 250, 2, 255}); // sum 502: coloured
        // Near-white is a byte sum above 752: 251 * 3 = 753 counts, 250 + 250 + 252 does not.
        for (int i = 0; i < c.white; ++i) {
            px[static_cast<std::size_t>(i) * 7] = Color32{251, 251, 251, 255};
        }
        px[1] = Color32{250, 250, 252, 255};
        m_engine->CheckIfImageIsColored();
        EXPECT_EQ(settings().has("CheckFinish0"), c.complete);
    }
}

TEST_F(PaintApp, RecentColorsKeepEachColorOnce) {
    launch();
    open_ready(0);
    const int before = settings().get_int("lastRecentColor", -1);
    m_screen->AddColorToRecent({10, 120, 200, 255});
    const int after_first = settings().get_int("lastRecentColor", -1);
    m_screen->AddColorToRecent({10, 120, 200, 255});
    EXPECT_EQ(settings().get_int("lastRecentColor", -1), after_first)
        << "the same colour again takes no slot (was " << before << ")";
    m_screen->AddColorToRecent({10, 121, 200, 255});
    EXPECT_EQ(settings().get_int("lastRecentColor", -1), after_first + 1)
        << "a colour one step away is a new one";
}

// A picture of two large regions (left and right half), so that copying it takes the worker
// long enough for an unsynchronised fill to land in the middle of the copy.
std::vector<std::uint8_t> large_two_region_png() {
    constexpr int side = 1024;
    host::Texture2D t(side, side, {255, 255, 255, 255});
    for (int y = 0; y < side; ++y) {
        t.pixels32()[static_cast<std::size_t>(y) * side + side / 2] = {0, 0, 0, 255};
    }
    return t.encode_png().value();
}

// The snapshot handed to the worker is the picture at that moment, whatever the next fill
// does. (Under ThreadSanitizer a fill that does not wait for the copy is reported as a race.)
TEST_F(PaintApp, FillRightAfterASnapshotLeavesTheSnapshotAsItWas) {
    write_builtin("Images/1.png", large_two_region_png());
    launch();
    open_ready(1);
    tap_pixel(100, 500); // left half red
    frames(3);           // its snapshot, korak 1, is written
    ASSERT_EQ(m_engine->korak, 1);
    const std::vector<Color32> at_snapshot(m_engine->hitTex->pixels32().begin(),
                                           m_engine->hitTex->pixels32().end());
    m_engine->korak = 2;
    m_engine->AddTextureToUndoFolder(); // the worker copies the picture now...
    const host::Vec2 right = screen_of(900, 500);
    m_engine->ClickOnPlaneFloodFill({right.x, right.y, 0}); // ...while this fill changes it
    EXPECT_EQ(pixel(900, 500), app_test::k_red);
    ASSERT_TRUE(file_appears("/Undo/Photo2.png"));
    host::Texture2D snapshot(1, 1);
    ASSERT_TRUE(snapshot.load_png(data().read_file("/Undo/Photo2.png").value()).ok());
    ASSERT_EQ(snapshot.width(), 1024);
    const auto got = snapshot.pixels32();
    EXPECT_TRUE(std::equal(got.begin(), got.end(), at_snapshot.begin()))
        << "the snapshot holds the picture as it was handed over";
}

} // namespace
