// The picture store alone, in a scratch data folder with 6 x 6 pictures: the two ways of
// saving, the room made for a save, and the reading of saved pictures.

#include "engine/picture_store.h"
#include "host/data_folder.h"
#include "host/resources.h"
#include "host/texture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Runs the picture store against a real folder on disk, fresh for each test. SetUp makes the data
// folder and opens the store on it; the tests then save through the store and check the outcome
// through the data folder, the file system or a load back. TearDown closes the store before the
// folder is deleted. Declared last, the store is also destroyed first, while the data folder it
// was opened on still exists.
class PictureStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time in separate
        // processes out of each other's folders.
        m_root = std::filesystem::temp_directory_path() /
                 ("vintaro-picture-store-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_root);
        m_data = std::make_unique<host::DataFolder>(m_root / "files");
        m_store.open(*m_data);
    }
    void TearDown() override {
        m_store.close();
        std::filesystem::remove_all(m_root);
    }

    static std::shared_ptr<host::Texture2D> picture(int side, host::Color32 color) {
        return std::make_shared<host::Texture2D>(side, side, color);
    }

    std::filesystem::path m_root;
    std::unique_ptr<host::DataFolder> m_data;
    app::PictureStore m_store;
};

TEST_F(PictureStoreTest, WriteSavesAtOnceAndTheBackgroundSaveByTheFlush) {
    EXPECT_TRUE(m_store.write("now.png", *picture(6, {10, 20, 30, 255})));
    EXPECT_TRUE(m_data->exists("now.png")) << "on the disk when write returns";

    m_store.save_in_background("later.png", picture(6, {40, 50, 60, 255}));
    m_store.flush();
    EXPECT_TRUE(m_data->exists("later.png"));

    auto later = m_store.load_saved_picture("later.png", 6);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->pixels32()[0], (host::Color32{40, 50, 60, 255}));
}

TEST_F(PictureStoreTest, AReadOnlyRunSavesNothingEitherWay) {
    m_data->set_read_only(true);
    EXPECT_FALSE(m_store.can_write());
    EXPECT_FALSE(m_store.write("now.png", *picture(6, {})));
    m_store.save_in_background("later.png", picture(6, {}));
    // The flush comes before read-only is lifted, so a queued save cannot slip through once
    // writing is allowed again.
    m_store.flush();
    m_data->set_read_only(false);
    EXPECT_FALSE(m_data->exists("now.png"));
    EXPECT_FALSE(m_data->exists("later.png"));
}

TEST_F(PictureStoreTest, ALinkOutOfTheFolderInThePicturesPlaceIsMovedAside) {
    const auto outside = m_root / "outside.png";
    // The target must exist, so that the link resolves to a real file outside the folder rather
    // than dangling.
    std::ofstream(outside) << "not ours";
    std::filesystem::create_symlink(outside, m_root / "files" / "progress.png");
    ASSERT_TRUE(m_data->holds_unusable_entry("progress.png"));
    EXPECT_TRUE(m_store.write("progress.png", *picture(6, {1, 2, 3, 255})));
    // is_symlink looks at the entry itself and does not follow it, so this shows that the link was
    // replaced, not written through.
    EXPECT_FALSE(std::filesystem::is_symlink(m_root / "files" / "progress.png"));
    EXPECT_TRUE(m_store.load_saved_picture("progress.png", 6));
}

TEST_F(PictureStoreTest, ASavedPictureOfTheWrongSideIsSetAside) {
    // Side 4 against the 6 asked for below: the file is a readable picture, and only its size
    // rules it out.
    ASSERT_TRUE(m_store.write("small.png", *picture(4, {})));
    EXPECT_FALSE(m_store.load_saved_picture("small.png", 6));
    EXPECT_FALSE(m_data->exists("small.png")) << "set aside, neither used nor written over";
    EXPECT_FALSE(m_store.load_saved_picture("missing.png", 6));
}

TEST_F(PictureStoreTest, TheSideOfAPictureIsThatOfItsBuiltInPicture) {
    std::filesystem::create_directories(m_root / "res" / "Images");
    // Side 8 differs from both fallbacks passed below, 1024 and 512, so each result shows where it
    // came from.
    auto png = picture(8, {})->encode_png();
    ASSERT_TRUE(png);
    std::ofstream(m_root / "res" / "Images" / "3.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()),
               static_cast<std::streamsize>(png->size()));
    host::Resources resources(m_root / "res");
    EXPECT_EQ(m_store.picture_side(resources, 3, false, 1024), 8);
    EXPECT_EQ(m_store.picture_side(resources, 3, true, 512), 512) << "no small built-in picture";
    EXPECT_EQ(m_store.picture_side(resources, 5, false, 1024), 1024);
}

} // namespace
