// The painting engine hands each undo snapshot to a worker thread, which may still be copying
// the picture when the next fill comes. A fill must wait for that copy: the snapshot holds
// the picture as it was, and under ThreadSanitizer a fill that does not wait is a data race.

#include "engine/paint_control_logic.h"
#include "host/data_folder.h"
#include "host/png_codec.h"
#include "host/resources.h"
#include "host/settings_store.h"
#include "host/texture.h"
#include "host/world.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(PaintWorkerRule, FillWaitsUntilTheSnapshotWorkerHasCopiedThePicture) {
    const auto root = std::filesystem::temp_directory_path() /
                      ("vintaro-worker-rule-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    auto settings = host::SettingsStore::open_in_memory();
    host::DataFolder data(root / "files");
    host::Resources resources(root / "res");
    host::Services services;
    services.settings = settings.get();
    services.data = &data;
    services.resources = &resources;
    {
        host::World world(services);
        host::Node& node = world.scene_root().add_child("PaintControl");
        auto& engine = node.add_component<app::PaintControlLogic>();

        // A picture of two large regions, left and right of a line: copying it takes the
        // worker long enough for a fill that does not wait to land inside the copy.
        constexpr int side = 1024;
        engine.hitTex =
            std::make_shared<host::Texture2D>(side, side, host::Color32{255, 255, 255, 255});
        auto px = engine.hitTex->pixels32();
        for (int y = 0; y < side; ++y) {
            px[static_cast<std::size_t>(y) * side + side / 2] = {0, 0, 0, 255};
        }
        engine.originalColors = app::LineArt(side, side, px);

        // Each round hands a snapshot to the worker (idle, so it copies the picture itself)
        // and fills a half at once, with alternating colours.
        std::vector<std::vector<host::Color32>> expected;
        for (int round = 0; round < 4; ++round) {
            engine.korak = round;
            expected.emplace_back(px.begin(), px.end());
            engine.AddTextureToUndoFolder();
            const host::Color32 color{static_cast<std::uint8_t>(40 * round + 60), 30, 30, 255};
            engine.AddPixelsAreaToList(*engine.hitTex, round % 2 == 0 ? 10 : side - 10, 500,
                                       host::to_color(color));
        }
        world.shutdown(); // the worker finishes its writes
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            auto bytes = data.read_file("/Undo/Photo" + std::to_string(k) + ".png");
            ASSERT_TRUE(bytes.ok());
            auto image = host::decode_png(*bytes, host::RowOrder::BottomUp);
            ASSERT_TRUE(image.ok());
            EXPECT_TRUE(std::equal(image->rgba.begin(), image->rgba.end(),
                                   reinterpret_cast<const std::uint8_t*>(expected[k].data())))
                << "the snapshot holds the picture from before the next fill";
        }
    }
    std::filesystem::remove_all(root);
}

} // namespace
