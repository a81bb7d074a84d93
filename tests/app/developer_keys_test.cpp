// The developer's letter keys (z: the next language, d: the colour picker, f: close every
// dialog) act only where the platform hears them: scripts and tests, or a window opened with
// --developer-keys. A child pressing letters in a plain window changes nothing.

#include "paint_fixture.h"

namespace app_test {
namespace {

class DeveloperKeys : public PaintApp {
protected:
    void release(const char* key) {
        input().key_released(key);
        frames(2);
    }
};

TEST_F(DeveloperKeys, LettersActOnlyWhereThePlatformHearsThem) {
    for (const bool heard : {true, false}) {
        SCOPED_TRACE(heard ? "developer keys heard" : "developer keys not heard");
        m_developer_keys = heard;
        m_intro = true;
        launch();
        frames(2);
        const std::string language = settings().get_string("jezik");
        release("z");
        EXPECT_EQ(settings().get_string("jezik") != language, heard)
            << "z on the start screen: the next language";

        m_intro = false;
        launch();
        open_ready(0);

        release("d");
        EXPECT_EQ(shown_dialog(), heard ? 6 : -1) << "d: the colour picker";

        world().find_any("DialogsControl")->get_component<app::DialogsControl>()->EnableDialog(1);
        frames(2);
        ASSERT_EQ(shown_dialog(), 1);
        release("f");
        EXPECT_EQ(shown_dialog(), heard ? -1 : 1) << "f: every dialog closed";
    }
}

} // namespace
} // namespace app_test
