// Usage events as the app reports them to the platform: the texts of what the user does, with
// spaces and colons turned into underscores.

#include "paint_fixture.h"

#include <algorithm>

namespace {

using app_test::PaintApp;

// Uses the app as a player would and looks for the resulting "event" calls in the platform's list,
// then does the same without the services hub and expects none.
class UsageEvents : public PaintApp {
protected:
    bool sent(const std::string& name) {
        const auto& calls = m_platform->calls;
        // Searches everything since the launch for the exact text, so it tells that an event was
        // sent at some time, not when or how often.
        return std::find(calls.begin(), calls.end(), "event " + name) != calls.end();
    }
};

TEST_F(UsageEvents, ScreensPicturesAndPaintButtonsAreReported) {
    launch();
    wait(0.3);
    EXPECT_TRUE(sent("UpaljenIgra"));
    EXPECT_TRUE(sent("Ekran__Library"));
    open_ready(0);
    EXPECT_TRUE(sent("Bojanka__0"));
    EXPECT_TRUE(sent("Ekran__Paint"));
    const struct {
        const char* button;
        const char* event;
    } cases[] = {
        {"UndoButton", "Klik__Undo"},
        {"BucketButton", "Klik__Kantica"},
        {"MusicButton", "TesterA__IskljucujeMuziku"},
        {"MusicButton", "TesterA__UkljucujeMuziku"},
    };
    // The order matters for the music button: its first press turns the music off, its second
    // turns it on again.
    for (const auto& c : cases) {
        click(c.button);
        frames(3);
        EXPECT_TRUE(sent(c.event)) << c.button;
    }
    click("ColorPaletteChooserWrap");
    wait(1.2);
    click("MyPalleteButton");
    wait(0.6);
    EXPECT_TRUE(sent("Klik__My_Pallete"));
}

TEST_F(UsageEvents, AMainSceneWithoutTheHubReportsNothing) {
    // Must be set before launch(), which builds the scene.
    m_with_hub = false;
    launch();
    wait(0.3);
    open_ready(0);
    EXPECT_TRUE(std::none_of(m_platform->calls.begin(), m_platform->calls.end(),
                             [](const std::string& c) { return c.starts_with("event "); }));
}

} // namespace
