#include "engine/snapshot_writer.h"
#include "host/data_folder.h"
#include "host/png_codec.h"
#include "host/texture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class SnapshotWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = std::filesystem::temp_directory_path() /
                 ("vintaro-snapshots-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_root);
        m_data = std::make_unique<host::DataFolder>(m_root);
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    // The colour of the first pixel of a written snapshot, or nothing when it is unreadable.
    std::optional<host::Color32> first_pixel(const std::string& path) {
        auto bytes = m_data->read_file(path);
        if (!bytes) {
            return std::nullopt;
        }
        auto image = host::decode_png(*bytes, host::RowOrder::BottomUp);
        if (!image || image->rgba.size() < 4) {
            return std::nullopt;
        }
        return host::Color32{image->rgba[0], image->rgba[1], image->rgba[2], image->rgba[3]};
    }

    static host::Color32 shade(int k) {
        return {static_cast<std::uint8_t>(k * 7), static_cast<std::uint8_t>(255 - k), 40, 255};
    }

    static std::string name(int k) { return "Undo/Photo" + std::to_string(k) + ".png"; }

    std::filesystem::path m_root;
    std::unique_ptr<host::DataFolder> m_data;
};

} // namespace

// The main thread repaints the texture between snapshots, as fills do, while the worker is
// sometimes idle (it copies the pixels itself) and sometimes busy (the main thread copies).
// Each file must hold the pixels of the moment it was asked for, and the dropped ones go.
TEST_F(SnapshotWriterTest, EachSnapshotHoldsThePixelsOfItsMomentAndDropsAreDeleted) {
    constexpr int k_snapshots = 24;
    auto texture = std::make_shared<host::Texture2D>(64, 48);
    {
        app::SnapshotWriter writer(*m_data);
        for (int k = 0; k < k_snapshots; ++k) {
            writer.wait_for_copies();
            auto pixels = texture->pixels32();
            std::fill(pixels.begin(), pixels.end(), shade(k));
            std::optional<std::string> drop;
            if (k >= 3) {
                drop = name(k - 3);
            }
            writer.write(name(k), texture, drop);
            if (k % 5 == 4) {
                writer.flush(); // an idle worker for the next one
                EXPECT_EQ(writer.pending(), 0u);
            }
        }
        writer.flush();
    }
    for (int k = 0; k < k_snapshots; ++k) {
        SCOPED_TRACE(name(k));
        if (k < k_snapshots - 3) {
            EXPECT_FALSE(m_data->exists(name(k)));
        } else {
            auto pixel = first_pixel(name(k));
            ASSERT_TRUE(pixel.has_value());
            EXPECT_EQ(*pixel, shade(k));
        }
    }
}

// Destroying the writer finishes the jobs it was given instead of dropping them.
TEST_F(SnapshotWriterTest, DestroyingTheWriterFinishesEveryJob) {
    auto texture = std::make_shared<host::Texture2D>(32, 32, host::Color32{9, 8, 7, 255});
    {
        app::SnapshotWriter writer(*m_data);
        for (int k = 0; k < 6; ++k) {
            writer.write(name(k), texture, std::nullopt);
        }
    }
    for (int k = 0; k < 6; ++k) {
        auto pixel = first_pixel(name(k));
        ASSERT_TRUE(pixel.has_value()) << name(k);
        EXPECT_EQ(*pixel, (host::Color32{9, 8, 7, 255}));
    }
}

// Quick fills change a few rows each, and the main thread queues only the rows that differ
// from the snapshot before: every file must still hold the whole picture of its moment, through
// a fill that changes nothing, a picture of another size and an idle worker in between.
TEST_F(SnapshotWriterTest, SnapshotsQueuedAsChangedRowsHoldTheWholePictureOfTheirMoment) {
    auto texture = std::make_shared<host::Texture2D>(40, 30, host::Color32{250, 250, 250, 255});
    auto other = std::make_shared<host::Texture2D>(20, 10, host::Color32{1, 2, 3, 255});
    std::vector<std::vector<host::Color32>> expected;
    {
        app::SnapshotWriter writer(*m_data);
        // A large picture first keeps the worker busy while the fills below are queued.
        auto large = std::make_shared<host::Texture2D>(2048, 2048);
        auto noise = large->pixels32();
        for (std::size_t i = 0; i < noise.size(); ++i) {
            noise[i] = {static_cast<std::uint8_t>(i * 2654435761u >> 24),
                        static_cast<std::uint8_t>(i), 7, 255};
        }
        writer.write("Undo/Large.png", large, std::nullopt);
        for (int k = 0; k < 16; ++k) {
            writer.wait_for_copies();
            auto& picture = k == 9 ? other : texture;
            if (k != 5) { // the sixth fill changes nothing
                for (int y = (3 * k) % 27; y < (3 * k) % 27 + 3; ++y) {
                    for (int x = k; x < k + 7; ++x) {
                        picture->set_pixel(x, y % picture->height(), host::to_color(shade(k + 1)));
                    }
                }
            }
            auto pixels = picture->pixels32();
            expected.emplace_back(pixels.begin(), pixels.end());
            writer.write(name(k), picture, std::nullopt);
            if (k == 12) {
                writer.flush(); // the worker copies the next one itself
            }
        }
        writer.flush();
    }
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(name(k));
        auto bytes = m_data->read_file(name(k));
        ASSERT_TRUE(bytes.ok());
        auto image = host::decode_png(*bytes, host::RowOrder::BottomUp);
        ASSERT_TRUE(image.ok());
        ASSERT_EQ(image->rgba.size(), expected[k].size() * 4);
        EXPECT_TRUE(std::equal(expected[k].begin(), expected[k].end(),
                               reinterpret_cast<const host::Color32*>(image->rgba.data()),
                               [](host::Color32 a, host::Color32 b) {
                                   return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
                               }));
    }
}
