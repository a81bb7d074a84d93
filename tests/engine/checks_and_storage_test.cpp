/*
 * Tests colour matching, a capped count of near-white pixels, and the names, settings and files in
 * which works are kept. The pixel tests compare against hand-picked rows or a sum taken one pixel
 * at a time. The storage tests use settings held in memory and a temporary folder named after the
 * process id, cleared before use and removed at the end. In the folder tests each expected number
 * depends on the files written, deleted or set aside just before, so the order of steps matters.
 */
#include "engine/picture_checks.h"
#include "engine/work_storage.h"
#include "host/data_folder.h"
#include "host/settings_store.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace ws = app::work_storage;

// The rows show that this is not a plain distance between levels: 5 and 8 are three apart and
// differ, while 23 and 30 are seven apart and match. The two rows with alpha 0 against 255 pin
// that alpha plays no part.
TEST(CheckColors, ComparesAtHundredthsAndIgnoresAlpha) {
    struct Case {
        host::Color32 a, b;
        bool same;
    };
    const Case cases[] = {
        {{128, 0, 0, 255}, {130, 0, 0, 200}, true},  // both 0.50
        {{128, 0, 0, 255}, {140, 0, 0, 255}, false}, // 0.50 and 0.54
        {{5, 0, 0, 255}, {8, 0, 0, 255}, false},
        {{23, 0, 0, 255}, {30, 0, 0, 255}, true},
        {{0, 0, 0, 255}, {2, 2, 2, 0}, true},
        {{0, 0, 0, 255}, {0, 0, 8, 255}, false},
        {{255, 255, 255, 255}, {255, 255, 255, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::CheckColors(host::to_color(c.a), host::to_color(c.b)), c.same)
            << int(c.a.r) << " " << int(c.b.r);
    }
    EXPECT_TRUE(app::CheckColors({0.50f, 0, 0, 1}, {0.52f, 0, 0, 1}));
}

// The count stops one past the allowance, so allowance + 1 means "too many" and not the real
// number: 5000 white pixels with an allowance of 20 give 21.
TEST(CountNearWhite, StopsPastTheAllowance) {
    std::vector<host::Color32> px(10000, {10, 10, 10, 255});
    for (int i = 0; i < 20; ++i) {
        px[static_cast<std::size_t>(i) * 400] = {251, 251, 251, 255};
    }
    px[9999] = {250, 251, 251, 255}; // sums to 752: not near-white
    EXPECT_EQ(app::count_near_white(px, 20), 20);
    px[9998] = {251, 251, 251, 0}; // alpha is ignored
    EXPECT_EQ(app::count_near_white(px, 20), 21);
    std::vector<host::Color32> white(5000, {255, 255, 255, 255});
    EXPECT_EQ(app::count_near_white(white, 20), 21);
}

TEST(CountNearWhite, EveryWayCountsTheSameAsOnePixelAtATime) {
    // Channels near the threshold (a sum of 752 is not near-white, 753 is), alpha anything,
    // in pictures that end inside a 64-pixel step and inside a 4096-pixel block.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> light(236, 255);
    std::uniform_int_distribution<int> any(0, 255);
    const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64},
                             std::size_t{4095}, std::size_t{4096 * 3 + 37}}) {
        // A pixel is drawn light when a number from 0 to 255 falls below the density: never at 0,
        // nearly always at 255. The other pixels can come out near-white by chance, so the total
        // is counted and not predicted.
        for (int density : {0, 1, 30, 255}) {
            std::vector<host::Color32> px(size);
            for (auto& p : px) {
                const bool near = any(rng) < density;
                p = near ? host::Color32{byte(light(rng)), byte(light(rng)), byte(light(rng)),
                                         byte(any(rng))}
                         : host::Color32{byte(any(rng)), byte(any(rng)), byte(any(rng)), 255};
            }
            int total = 0;
            for (const auto& p : px) {
                total += p.r + p.g + p.b > 752 ? 1 : 0;
            }
            // total - 1 is passed by the very last near-white pixel, total is just not passed, and
            // 1 << 30 is out of reach yet leaves room for the + 1. With no near-white pixel, total
            // - 1 is -1 and is skipped.
            for (int allowance : {0, 20, total - 1, total, 1 << 30}) {
                if (allowance < 0) {
                    continue;
                }
                const int expected = std::min(total, allowance + 1);
                for (auto scan : {app::NearWhiteScan::Plain, app::NearWhiteScan::Avx2}) {
                    EXPECT_EQ(app::count_near_white(px, allowance, scan), expected)
                        << "size " << size << ", density " << density << ", allowance " << allowance
                        << (scan == app::NearWhiteScan::Avx2 ? ", AVX2" : "");
                }
                EXPECT_EQ(app::count_near_white(px, allowance), expected);
            }
        }
    }
    // Every split of a sum of 752 and 753 over the three channels, each once as the only
    // light pixel of a 64-pixel step.
    std::vector<host::Color32> edges;
    int near = 0;
    // Starting at 240 misses no split: with two channels at 255 the third must be at least 752 -
    // 510 = 242. Sums of r and g below 497 need a b above 255 and are skipped, as 240 + 240 needs
    // 272.
    for (int r = 240; r < 256; ++r) {
        for (int g = 240; g < 256; ++g) {
            for (int b : {752 - r - g, 753 - r - g}) {
                if (b < 0 || b > 255) {
                    continue;
                }
                std::vector<host::Color32> step(64, {242, 242, 242, 255});
                // The filler sums to 726, so this pixel alone can count; r + g runs from 497 to
                // 510, which puts it at positions 49 to 62 of its step.
                step[static_cast<std::size_t>(r + g) % 64] = {byte(r), byte(g), byte(b), 0};
                edges.insert(edges.end(), step.begin(), step.end());
                near += r + g + b > 752 ? 1 : 0;
            }
        }
    }
    for (auto scan : {app::NearWhiteScan::Plain, app::NearWhiteScan::Avx2}) {
        EXPECT_EQ(app::count_near_white(edges, 1 << 30, scan), near);
    }
    // GTEST_SKIP returns from the test, so it has to come after the comparisons.
    if (!app::has_near_white_scan(app::NearWhiteScan::Avx2)) {
        GTEST_SKIP() << "no AVX2 here: only the plain way was counted";
    }
}

// The expected strings are spelled out in full, since a changed prefix or folder would leave files
// and settings stored under the old name unfound.
TEST(WorkStorage, PathsAndKeysAreFormedFromNumbers) {
    EXPECT_EQ(ws::progress_path(3), "/Progress/Photo3.png");
    EXPECT_EQ(ws::original_path(29), "/Original/Photo29.png");
    EXPECT_EQ(ws::undo_path(10), "/Undo/Photo10.png");
    EXPECT_EQ(ws::finished_for_loading_path(4, 2), "/FinishedForLoading/4/Photo2.png");
    EXPECT_EQ(ws::finished_path(4, 0), "/Finished/4/Photo0.png");
    EXPECT_EQ(ws::sharing_path(5001), "/ImagesForSharing/5001.png");
    EXPECT_EQ(ws::progres_key(7), "progres7");
    EXPECT_EQ(ws::being_colored_key(1), "KljucDaJeSlikaPocetaDaSeBoji1");
    EXPECT_EQ(ws::my_color_key(37), "myColor37");
}

TEST(WorkStorage, ColorsRoundTripThroughTheirStoredForm) {
    auto settings = host::SettingsStore::open_in_memory();
    const host::Color c{1, 0.5f, 0.25f, 1};
    ws::write_color(*settings, "myColor3", c);
    // Base64 turns each three bytes into four characters, so 17 bytes make six groups. The first
    // two characters hold 12 bits, enough to show the whole zero type byte.
    const std::string text = settings->get_string("myColor3");
    EXPECT_EQ(text.size(), 24u);        // 17 bytes in Base64 with padding
    EXPECT_EQ(text.substr(0, 2), "AA"); // type code 0
    EXPECT_EQ(ws::read_color(*settings, "myColor3"), c);
    EXPECT_EQ(ws::read_color(*settings, "myColor7"), (host::Color{0, 0, 0, 0}));
    settings->set_string("myColor8", "AAAA"); // too short a record
    EXPECT_EQ(ws::read_color(*settings, "myColor8"), (host::Color{0, 0, 0, 0}));
    settings->set_string("myColor9", "not base64 at all!");
    EXPECT_EQ(ws::read_color(*settings, "myColor9"), (host::Color{0, 0, 0, 0}));
}

TEST(WorkStorage, NewWorksTakeTheLowestFreeInstance) {
    auto root = std::filesystem::temp_directory_path() / ("vintaro-ws-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    host::DataFolder data(root);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(ws::next_finished_for_loading_instance(data, 4), 0);
    ASSERT_TRUE(data.write_file(ws::finished_for_loading_path(4, 0), bytes).ok());
    ASSERT_TRUE(data.write_file(ws::finished_for_loading_path(4, 1), bytes).ok());
    EXPECT_EQ(ws::next_finished_for_loading_instance(data, 4), 2);
    ASSERT_TRUE(data.delete_file(ws::finished_for_loading_path(4, 0)).ok());
    // Number 1 is still taken, but the gap at 0 is filled before 2 is used.
    EXPECT_EQ(ws::next_finished_for_loading_instance(data, 4), 0);
    EXPECT_EQ(ws::next_finished_instance(data, 4), 0); // each folder counts on its own
    std::filesystem::remove_all(root);
}

// A work and its copy for loading are one unit: a new unit takes a number free in both
// folders, and at start a copy for loading without its work is set aside while every other
// entry (whole units, a lone work, names the app never writes) stays.
TEST(WorkStorage, WorksAndTheirCopiesForLoadingAreOneUnit) {
    auto root =
        std::filesystem::temp_directory_path() / ("vintaro-units-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    host::DataFolder data(root);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    for (const std::string& path :
         {ws::finished_for_loading_path(2, 0), ws::finished_path(2, 0), // a whole unit
          ws::finished_for_loading_path(2, 1),                          // a lone copy
          ws::finished_path(2, 2),                                      // a lone work
          ws::finished_for_loading_path(7, 3),                          // a lone copy
          std::string("/FinishedForLoading/2/Photo01.png"),             // not the app's name
          std::string("/FinishedForLoading/2/notes.txt"),
          std::string("/FinishedForLoading/other/Photo0.png")}) {
        ASSERT_TRUE(data.write_file(path, bytes).ok()) << path;
    }
    // In folder 2 number 0 is taken twice, 1 only by a copy and 2 only by a work, so 3 is the
    // first free in both; folder 5 has no files and starts at 0.
    EXPECT_EQ(ws::next_work_instance(data, 2), 3);
    EXPECT_EQ(ws::next_work_instance(data, 5), 0);

    EXPECT_EQ(ws::set_aside_lone_loading_copies(data), 2);
    EXPECT_FALSE(data.exists(ws::finished_for_loading_path(2, 1)));
    EXPECT_FALSE(data.exists(ws::finished_for_loading_path(7, 3)));
    for (const std::string& path :
         {ws::finished_for_loading_path(2, 0), ws::finished_path(2, 0), ws::finished_path(2, 2),
          std::string("/FinishedForLoading/2/Photo01.png"),
          std::string("/FinishedForLoading/2/notes.txt"),
          std::string("/FinishedForLoading/other/Photo0.png")}) {
        EXPECT_TRUE(data.exists(path)) << path;
    }
    int aside = 0;
    for (const std::string& name : data.list_files(ws::finished_for_loading_folder(2))) {
        aside += name.starts_with("Photo1.png.bad-") ? 1 : 0;
    }
    EXPECT_EQ(aside, 1) << "the lone copy is kept aside, not deleted";
    // Setting the copy aside frees number 1, while 0 is still held by the whole unit and 2 by the
    // lone work.
    EXPECT_EQ(ws::next_work_instance(data, 2), 1);
    EXPECT_EQ(ws::set_aside_lone_loading_copies(data), 0) << "set aside once";
    std::filesystem::remove_all(root);
}
