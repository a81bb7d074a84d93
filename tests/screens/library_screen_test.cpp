// The library's arithmetic without a screen: where the grid slots lie, how far the list
// scrolls, how a flick slows, and how a saved picture shrinks to a thumbnail.

#include "host/texture.h"
#include "screens/library_grid.h"

#include <gtest/gtest.h>

namespace {

namespace grid = app::library_grid;

TEST(LibraryGrid, SlotsFillTwoColumnsRowByRowGoingDown) {
    struct Case {
        int slot;
        host::Vec3 at;
    };
    const Case cases[] = {
        {0, {-1.36f, -2.56f, -1}},
        {1, {1.36f, -2.56f, -1}},
        {2, {-1.36f, -5.24f, -1}},
        {3, {1.36f, -5.24f, -1}},
        {28, {-1.36f, -2.56f - 14 * 2.68f, -1}},
        {29, {1.36f, -2.56f - 14 * 2.68f, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const host::Vec3 at = grid::slot_position(c.slot);
        EXPECT_FLOAT_EQ(at.x, c.at.x);
        EXPECT_NEAR(at.y, c.at.y, 1e-4f);
        EXPECT_FLOAT_EQ(at.z, c.at.z);
    }
}

TEST(LibraryGrid, TheListScrollsUntilTheLastRowIsInView) {
    struct Case {
        int items;
        float view;
        float limit;
    };
    const float thirty = 2.56f + 14 * 2.68f + 1.54f;
    const Case cases[] = {
        {0, 9, 0},                         // nothing to scroll
        {2, 9, 0},                         // one row fits
        {3, 4, 2.56f + 2.68f + 1.54f - 4}, // an odd item starts a row of its own
        {30, 8.9f, thirty - 8.9f},
        {30, 100, 0}, // a view taller than the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items in " + std::to_string(c.view));
        EXPECT_NEAR(grid::scroll_limit(c.items, c.view), c.limit, 1e-4f);
    }
}

TEST(LibraryGrid, OffsetsStayWithinTheList) {
    struct Case {
        float offset;
        float limit;
        float kept;
    };
    const Case cases[] = {{-3, 10, 0}, {0, 10, 0}, {4.5f, 10, 4.5f}, {12, 10, 10}, {2, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(grid::clamp_offset(c.offset, c.limit), c.kept) << c.offset;
    }
}

TEST(LibraryGrid, AFlickSlowsByTheSameShareEachSecondAndComesToRest) {
    EXPECT_NEAR(grid::slowed_speed(10, 1), 1.35f, 1e-4f);
    EXPECT_NEAR(grid::slowed_speed(-10, 1), -1.35f, 1e-4f);
    // Sixty frames of a second slow it as much as one step of a second.
    float speed = 10;
    for (int i = 0; i < 60; ++i) {
        speed = grid::slowed_speed(speed, 1.0f / 60);
    }
    EXPECT_NEAR(speed, 1.35f, 1e-3f);
    EXPECT_FLOAT_EQ(grid::slowed_speed(4, 0), 4);
    EXPECT_EQ(grid::slowed_speed(0.04f, 1.0f / 60), 0);
    EXPECT_EQ(grid::slowed_speed(0.2f, 1), 0) << "0.027 a second is at rest";
}

TEST(LibraryGrid, ASavedPictureShrinksByWholeBlocksToAboutTheThumbnailSide) {
    struct Case {
        int side;
        int thumb;
    };
    const Case cases[] = {{1024, 512}, {960, 480}, {1440, 480}, {512, 512}, {64, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        auto picture =
            std::make_shared<host::Texture2D>(c.side, c.side, host::Color32{10, 20, 30, 255});
        auto thumb = grid::shrink_to_thumbnail(picture);
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->width(), c.thumb);
        EXPECT_EQ(thumb->height(), c.thumb);
        EXPECT_EQ(thumb->get_pixel32(c.thumb - 1, 0), (host::Color32{10, 20, 30, 255}));
    }
    EXPECT_EQ(grid::shrink_to_thumbnail(nullptr), nullptr);
}

TEST(LibraryGrid, EachThumbnailPixelIsTheRoundedMeanOfItsBlock) {
    auto picture = std::make_shared<host::Texture2D>(960, 960, host::Color32{0, 0, 0, 255});
    auto px = picture->pixels32();
    // The block of thumbnail pixel (1, 0): one white pixel of four, and one more blue.
    px[2] = {255, 255, 255, 255};
    px[static_cast<std::size_t>(960) + 3] = {0, 0, 4, 255};
    auto thumb = grid::shrink_to_thumbnail(picture);
    ASSERT_EQ(thumb->width(), 480);
    EXPECT_EQ(thumb->get_pixel32(1, 0), (host::Color32{64, 64, 65, 255}));
    EXPECT_EQ(thumb->get_pixel32(0, 0), (host::Color32{0, 0, 0, 255}));
    EXPECT_EQ(thumb->get_pixel32(1, 1), (host::Color32{0, 0, 0, 255}));
}

} // namespace
