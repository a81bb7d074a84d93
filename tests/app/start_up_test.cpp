// The way in: the start scene's loader and continue button, the hop through "loading_scene" to
// the library, and what the services hub stores and forgets at every launch.

#include "app/scenes/scene_parts.h"
#include "host/renderers.h"
#include "paint_fixture.h"
#include "shell/communication.h"

#include <algorithm>

namespace app_test {
namespace {

// Runs the app from its start scene, unlike the tests that land in the library at once, and
// follows it frame by frame through the loader to the main scene. The checks read visible nodes,
// stored settings and the platform's calls. Some tests launch twice on the same settings to tell
// what is kept from what is set anew.
class StartUp : public PaintApp {
protected:
    // The base set-up runs first, so the intro flag is not overwritten by it.
    void SetUp() override {
        PaintApp::SetUp();
        m_intro = true;
    }
    std::string percentage() {
        host::Node* n = world().find_any("Percentage");
        return n ? n->get_component<host::TextLabel>()->text : "";
    }
    float bar_fill() {
        return world().find_any("FilledImage")->get_component<host::SpriteRenderer>()->fill_amount;
    }
    // find() passes over hidden nodes, so this tells whether a node is shown; find_any() in the
    // helpers above also reaches hidden ones.
    bool active(const char* name) { return world().find(name) != nullptr; }
    bool recorded(const std::string& call) {
        const auto& calls = m_platform->calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Runs frames until the main scene is there (at most `limit` frames).
    bool reach_main_scene(int limit) {
        // The scene is checked after each frame, so the loop stops on the first frame in the main
        // scene; a limit of 60 is about one second.
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (world().scene_name() == "main_scene") {
                return true;
            }
        }
        return false;
    }
};

TEST_F(StartUp, TheBarFillsInThreeHundredStepsThenTheContinueButtonLeadsToTheLibrary) {
    launch(true);
    EXPECT_EQ(world().scene_name(), "start_scene");
    EXPECT_FALSE(active("Loader")) << "the hub shows the loader once it has started";
    frames(2);
    ASSERT_TRUE(active("Loader"));
    EXPECT_EQ(percentage(), "0 %") << "the first step shows 0";
    EXPECT_FLOAT_EQ(bar_fill(), 0);
    // About 150 of 300 steps, so the bar is near 0.5; the wide bounds leave room for a few frames
    // of delay.
    frames(150);
    EXPECT_GT(bar_fill(), 0.3f);
    EXPECT_LT(bar_fill(), 0.7f);
    EXPECT_FALSE(active("GoButton"));
    // 2 + 150 + 160 = 312 frames, enough for all 300 steps. The last step is number 299, so the
    // bar ends just short of full.
    frames(160);
    EXPECT_EQ(percentage(), "100 %") << "299 / 3 rounds to 100";
    EXPECT_FLOAT_EQ(bar_fill(), 299.0f / 300.0f);
    ASSERT_TRUE(active("GoButton"));
    EXPECT_FALSE(settings().has("firstTimeInGame")) << "stored by the continue button";

    click("GoButton");
    EXPECT_TRUE(settings().has("firstTimeInGame"));
    EXPECT_EQ(settings().get_string("MusicON"), "sss") << "music is on from the first launch";
    EXPECT_FALSE(active("GoButton"));
    EXPECT_FALSE(active("Percentage"));
    EXPECT_TRUE(active("AdditionalLoaderImage"));
    int waited = 0;
    while (world().scene_name() == "start_scene" && waited < 120) {
        frames(1);
        ++waited;
    }
    // Half a second is 30 frames at 60 a second, plus one for the end of the click's frame. The
    // loop's cap of 120 keeps a scene that never changes from hanging the test.
    EXPECT_NEAR(waited, 31, 2) << "half a second after the end of the frame";
    EXPECT_EQ(world().scene_name(), "loading_scene");
    ASSERT_TRUE(reach_main_scene(60));
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 0);
    ASSERT_NE(app::Communication::_instanca, nullptr) << "the hub outlives the scene loads";
    EXPECT_EQ(app::Communication::_instanca->node().name(), "Communication");
}

TEST_F(StartUp, TheBackKeyGoesOnAtOnceAndTheBarKeepsItsLook) {
    launch(true);
    // Far from the 300 steps, so the continue button cannot be what leads on.
    frames(30);
    input().key_released("back");
    frames(1);
    EXPECT_TRUE(settings().has("firstTimeInGame"));
    EXPECT_TRUE(active("FilledImage")) << "the bar is not cleared away by the back key";
    EXPECT_TRUE(active("Percentage"));
    EXPECT_FALSE(active("AdditionalLoaderImage"));
    wait(0.6);
    EXPECT_NE(world().scene_name(), "start_scene");
    EXPECT_TRUE(reach_main_scene(60));
}

TEST_F(StartUp, TheLanguageComesFromTheDeviceOnlyWhileNoneIsStored) {
    // A list of languages: the first is passed over and the second one, sr, decides.
    m_device_language = "eo:sr_RS.UTF-8";
    launch(true);
    frames(2);
    EXPECT_EQ(settings().get_string("jezik"), "Srpski");
    auto* subtitle = world().find_any("Subtitle")->get_component<host::TextLabel>();
    EXPECT_NE(subtitle->text, "A coloring book for everyone") << "the start scene speaks it";

    m_device_language = "de_DE.UTF-8";
    launch(true);
    frames(2);
    EXPECT_EQ(settings().get_string("jezik"), "Srpski") << "a stored language is kept";
}

TEST_F(StartUp, PerLaunchKeysAreForgottenAndReminderAndEventWorkIsDone) {
    launch(true);
    settings().set_int("BrojSherova", 2);
    settings().set_string("CheckMemory", "sss");
    settings().set_string("IzasaoRate", "sss");
    // Quit, then destroy the launch, then clear the statics: the next launch then knows only what
    // the settings kept, as a new process would.
    m_launch->quit();
    m_launch.reset();
    app::reset_all_statics();
    launch(true);
    frames(2);
    EXPECT_FALSE(settings().has("BrojSherova"));
    EXPECT_FALSE(settings().has("CheckMemory"));
    // Stored next to the two keys above but not forgotten, so the launch must remove keys by name
    // and not clear them all.
    EXPECT_TRUE(settings().has("IzasaoRate"));
    EXPECT_TRUE(recorded("notify cancel all"));
    EXPECT_TRUE(recorded("analytics init"));
    // The launch event fires before the analytics service has answered, so it is lost.
    EXPECT_FALSE(recorded("event UpaljenIgra"));
    EXPECT_EQ(app::CommunicationStatics::numOfImages, 30);
}

TEST_F(StartUp, ScriptedLaunchesGoStraightToTheLibraryWithTheHubsWorkDone) {
    // Turns off what SetUp turned on; no frame is run before the first checks, so the hub's work
    // must be done within launch().
    m_intro = false;
    m_device_language = "ja_JP.UTF-8";
    launch(false);
    EXPECT_EQ(world().scene_name(), "main_scene");
    EXPECT_EQ(settings().get_string("jezik"), "Japanski") << "before the first labels";
    EXPECT_TRUE(settings().has("firstTimeInGame"));
    EXPECT_TRUE(settings().has("MusicON"));
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 0);
    EXPECT_NE(app::Communication::_instanca, nullptr);
}

// The hub outlives the start scene; what it keeps of that scene (the loader, its continue
// button, the scene's text provider) reads as gone once the scene is freed, never as a pointer
// into freed memory.
TEST_F(StartUp, TheHubsReferencesIntoTheStartSceneAreEmptyOnceItIsGone) {
    launch(true);
    frames(2);
    ASSERT_NE(app::Communication::_instanca, nullptr);
    app::Communication& hub = *app::Communication::_instanca;
    EXPECT_EQ(hub.loader.get(), world().find_any("Loader"));
    EXPECT_EQ(hub.loaderButton.get(), world().find_any("GoButton"));
    EXPECT_TRUE(hub.startTexts);
    frames(310);
    click("GoButton");
    ASSERT_TRUE(reach_main_scene(120));
    ASSERT_EQ(app::Communication::_instanca, &hub);
    for (bool gone : {hub.loader.gone(), hub.loaderButton.gone(), hub.startTexts.gone()}) {
        EXPECT_TRUE(gone);
    }
    EXPECT_EQ(hub.loader.get(), nullptr);
    EXPECT_EQ(hub.loaderButton.get(), nullptr);
    EXPECT_EQ(hub.startTexts.get(), nullptr);
    // What used them before is safe to reach again.
    hub.UpaliContinueDugme();
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 0);
}

// Whichever way the app starts, the hub asks once for the gallery album to be cleaned of what
// saves stopped by an earlier run left there, before any save.
TEST_F(StartUp, EveryStartAsksForTheGalleryAlbumToBeCleaned) {
    for (bool intro : {true, false}) {
        SCOPED_TRACE(intro ? "from the start scene" : "straight to the library");
        m_intro = intro;
        if (m_launch) {
            m_launch->quit();
            m_launch.reset();
            app::reset_all_statics();
        }
        launch(true);
        frames(3);
        EXPECT_EQ(m_platform->cleaned_albums, (std::vector<std::string>{"ColoringPagesGallery"}));
    }
}

// The interface shows the same art many times over (a pen in every palette slot, a frame round
// every picture): each file is decoded once however many sprites show it.
TEST_F(StartUp, EveryPictureFileIsDecodedAtMostOnceFromTheStartToTheInspirationScreen) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             m_root / "res", std::filesystem::directory_options::follow_directory_symlink)) {
        files += entry.is_regular_file() && entry.path().extension() == ".png" ? 1 : 0;
    }
    const std::uint64_t before = host::png_decode_count();
    launch(true);
    frames(312);
    click("GoButton");
    ASSERT_TRUE(reach_main_scene(120));
    frames(2);
    ASSERT_EQ(switcher().shown_screen(), 0);
    const std::uint64_t library = host::png_decode_count() - before;
    EXPECT_LE(library, files) << "decodes to show the library, of " << files << " files";
    click("MyWorksButton");
    frames(5);
    click("InspirationButton");
    frames(5);
    EXPECT_LE(host::png_decode_count() - before, files) << "with the inspiration screen";
}

} // namespace
} // namespace app_test
