/*
 * Checks how host::Resources maps extensionless paths to files under a root directory, and how it
 * shares pictures between holders. Both tests build a small tree in the temporary directory, point
 * a Resources at it and delete the tree at the end. The picture test follows one PNG from encoding
 * through lazy decoding to release, watching png_decode_count and pictures_held along the way.
 */
#include "host/png_codec.h"
#include "host/resources.h"
#include "host/texture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

TEST(Resources, PathsMapToFilesByExtensionAndUnsafePathsAreRefused) {
    auto root =
        std::filesystem::temp_directory_path() / ("vintaro-res-" + std::to_string(getpid()));
    // A failed ASSERT returns before the cleanup at the end, so a tree left by an earlier run with
    // the same process id is cleared first.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Images");
    std::filesystem::create_directories(root / "Lokalizacija");
    std::ofstream(root / "Images" / "3.png") << "png";
    std::ofstream(root / "Lokalizacija" / "Engleski.xml") << "<a/>";
    std::ofstream(root / "secret.txt") << "x";
    host::Resources res(root);

    EXPECT_EQ(res.file_for("Images/3"), root / "Images" / "3.png");
    EXPECT_EQ(res.file_for("Lokalizacija/Engleski"), root / "Lokalizacija" / "Engleski.xml");
    EXPECT_TRUE(res.exists("Images/3"));
    EXPECT_FALSE(res.exists("Images/4"));
    auto bytes = res.read("Lokalizacija/Engleski");
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "<a/>");
    EXPECT_FALSE(res.read("Images/4").ok());

    // Refusal depends on the text alone, since valid_path is called without a Resources:
    // "Images/3.png" is refused although that file exists. For a refused path file_for gives an
    // empty path.
    const char* refused[] = {"",          "/etc/passwd", "../secret",    "Images/../secret",
                             "Images//3", "Images/3/",   "Images/3.png", "Images\\3",
                             "Images/ 3"};
    for (const char* p : refused) {
        EXPECT_FALSE(host::Resources::valid_path(p)) << p;
        EXPECT_TRUE(res.file_for(p).empty()) << p;
    }
    std::filesystem::remove_all(root);
}

TEST(Resources, APictureIsDecodedOnceWhileHeldAndDecodedAgainOnceFreed) {
    auto root =
        std::filesystem::temp_directory_path() / ("vintaro-pics-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "UI");
    const std::vector<std::uint8_t> rgba = {10, 20, 30, 255, 40, 50, 60, 128};
    auto png = host::encode_png(rgba.data(), 2, 1, host::RowOrder::TopDown);
    ASSERT_TRUE(png.ok());
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before anything reads it.
    std::ofstream(root / "UI" / "pen.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()),
               static_cast<std::streamsize>(png->size()));
    std::ofstream(root / "UI" / "broken.png") << "not a picture";
    host::Resources res(root);

    // Only differences from this starting value are compared, so decodes made earlier in the
    // process do not matter.
    const std::uint64_t before = host::png_decode_count();
    auto first = res.picture("UI/pen");
    auto second = res.picture("UI/pen");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second) << "both sprites share one texture";
    EXPECT_EQ(first->width(), 2) << "the size is known from the header";
    EXPECT_EQ(first->height(), 1);
    EXPECT_GT(first->applied_version(), 0u) << "ready to be drawn";
    EXPECT_FALSE(first->decoded());
    EXPECT_EQ(host::png_decode_count() - before, 0u) << "nothing decoded until it is used";
    // This first pixel read triggers the decode; the read through second finds it done. Pixel (1,
    // 0) is the second group of four bytes in rgba, hence alpha 128.
    EXPECT_EQ(first->get_pixel32(1, 0).a, 128);
    EXPECT_EQ(second->get_pixel32(0, 0).g, 20);
    EXPECT_TRUE(first->decoded());
    EXPECT_EQ(host::png_decode_count() - before, 1u) << "decoded once for both";
    EXPECT_EQ(res.pictures_held(), 1u);

    first.reset();
    EXPECT_EQ(res.pictures_held(), 1u) << "held while one sprite still shows it";
    second.reset();
    EXPECT_EQ(res.pictures_held(), 0u) << "freed once nothing shows it";
    auto again = res.picture("UI/pen");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixels32()[1].b, 60);
    EXPECT_EQ(host::png_decode_count() - before, 2u) << "decoded again after it was freed";

    EXPECT_EQ(res.picture("UI/none"), nullptr);
    // Bytes that are no PNG already fail here, although pixels are otherwise decoded only on first
    // use.
    EXPECT_EQ(res.picture("UI/broken"), nullptr);
    // The one picture counted is again, which is still in scope.
    EXPECT_EQ(res.pictures_held(), 1u) << "failures hold nothing";
    std::filesystem::remove_all(root);
}
