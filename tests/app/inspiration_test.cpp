// The inspiration screen in the app: reached from my works, left again by its back button, the
// back key and its tabs, showing the coloured examples, and opening a picture from an example
// as the library does (asking first when the picture has progress).

#include "engine/work_storage.h"
#include "fixtures/log_capture.h"
#include "host/renderers.h"
#include "host/texture.h"
#include "paint_fixture.h"
#include "screens/inspiration_screen.h"
#include "screens/scroll_view.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace ws = app::work_storage;
using app::ScreensControlStatics;
using app_test::PaintApp;

class InspirationTest : public PaintApp {
protected:
    void SetUp() override {
        PaintApp::SetUp();
        // The app's own examples, so the screen shows what a person sees.
        std::filesystem::create_directory_symlink(std::filesystem::path(VINTARO_RESOURCES) /
                                                      "Inspiration",
                                                  m_root / "res" / "Inspiration");
    }
    // From the library (or my works), then the inspiration tab, as a person goes.
    void show_inspiration() {
        wait(0.3);
        if (switcher().shown_screen() == 2) {
            return;
        }
        if (switcher().shown_screen() == 0) {
            click("MyWorksButton");
            frames(2);
        }
        ASSERT_EQ(switcher().shown_screen(), 1);
        click("InspirationButton");
        frames(2);
        ASSERT_EQ(screen_in_state(), 2);
    }
    app::InspirationScreen& screen() {
        return *world().find_any("InspirationScreen")->get_component<app::InspirationScreen>();
    }
    // What the runner's `state` prints as the screen shown, or -1 for none.
    int screen_in_state() {
        auto s = m_app.state(world());
        return s.count("screen") ? std::stoi(s["screen"]) : -1;
    }
    int dialog() {
        auto s = m_app.state(world());
        return s.count("dialog") ? std::stoi(s["dialog"]) : -1;
    }
    [[nodiscard]] long opening_sounds() const {
        return std::count(m_platform->calls.begin(), m_platform->calls.end(),
                          "audio play Sounds/4");
    }
    static std::string box(int n) { return "InspirationBox" + std::to_string(n); }
    // The texts of every label under a node.
    static std::vector<std::string> label_texts(const host::Node& node) {
        std::vector<std::string> out;
        if (auto* label = node.get_component<host::TextLabel>()) {
            out.push_back(label->text);
        }
        for (const auto& child : node.children()) {
            for (std::string& t : label_texts(*child)) {
                out.push_back(std::move(t));
            }
        }
        return out;
    }
};

TEST_F(InspirationTest, TheBackButtonTheBackKeyAndTheTabsLeadOut) {
    enum class Way { BackButton, BackKey, LibraryTab, MyWorksTab, InspirationTab };
    struct Case {
        Way way;
        int screen;
    };
    const Case cases[] = {
        {Way::BackButton, 1}, {Way::BackKey, 1},        {Way::LibraryTab, 0},
        {Way::MyWorksTab, 1}, {Way::InspirationTab, 2},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        show_inspiration();
        switch (c.way) {
        case Way::BackButton:
            click("BackButton");
            break;
        case Way::BackKey:
            input().key_released("back");
            frames(1);
            break;
        case Way::LibraryTab:
            click("LibraryButton");
            break;
        case Way::MyWorksTab:
            click("MyWorksButton");
            break;
        case Way::InspirationTab:
            click("InspirationButton");
            break;
        }
        frames(2);
        EXPECT_EQ(screen_in_state(), c.screen);
        EXPECT_EQ(dialog(), -1);
    }
}

TEST_F(InspirationTest, EveryPictureHasItsExampleAndNoPlaceholderIsLeft) {
    launch();
    show_inspiration();
    ASSERT_EQ(screen().boxElement.size(), 30u);
    for (int n = 0; n < 30; ++n) {
        host::Node* example = world().find_any(box(n));
        ASSERT_NE(example, nullptr) << n;
        auto texture = example->child(2)->get_component<host::SpriteRenderer>()->texture;
        ASSERT_NE(texture, nullptr) << "picture " << n << " shows its example";
        EXPECT_EQ(texture->width(), 480) << n;
    }
    const std::vector<std::string> texts = label_texts(*world().find_any("InspirationScreen"));
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find("Coming soon"), std::string::npos) << text;
    }
    EXPECT_TRUE(screen().buttons[2]->child(1)->active_self()) << "the inspiration tab is marked";
}

TEST_F(InspirationTest, AnExampleOpensItsPictureAsTheLibraryDoes) {
    // Started on my works, so the library has never been shown when it opens the picture.
    launch();
    ScreensControlStatics::fromMyWorks = true;
    show_inspiration();
    host_test::LogCapture log;
    click(box(2));
    EXPECT_EQ(screen_in_state(), 3);
    EXPECT_EQ(ScreensControlStatics::textureNum, 2);
    EXPECT_FALSE(ScreensControlStatics::fromMyWorks) << "opened in library mode";
    EXPECT_TRUE(log.mentions("Palim original 2"));
    EXPECT_EQ(dialog(), -1);
    EXPECT_EQ(opening_sounds(), 1);
    EXPECT_EQ(world().find_any("InspirationScreen"), nullptr) << "freed under the paint screen";
}

TEST_F(InspirationTest, AnExampleOfAPictureWithProgressAsksFirst) {
    launch();
    ws::set_marker(settings(), ws::progres_key(1));
    show_inspiration();
    click(box(1));
    EXPECT_EQ(dialog(), 9);
    EXPECT_EQ(ScreensControlStatics::textureNum, 1);
    EXPECT_EQ(screen_in_state(), 2) << "the dialog opens over the examples";
    EXPECT_EQ(opening_sounds(), 0);
    click("StartOver");
    EXPECT_EQ(dialog(), -1);
    EXPECT_EQ(screen_in_state(), 3);
    EXPECT_EQ(ScreensControlStatics::textureNum, 1);
}

TEST_F(InspirationTest, TheListScrollsAndADragOpensNothing) {
    launch();
    show_inspiration();
    // A drag over an example moves the list and is no tap.
    const host::Vec2 at = ui_point(box(2));
    mouse_drag(at, {at.x, at.y + 60});
    frames(30);
    EXPECT_EQ(screen_in_state(), 2);
    EXPECT_GT(screen().rectScroll->offset(), 0);
    // The last example lies at the end of the list, and opens its own picture.
    input().mouse_wheel(-100);
    frames(2);
    EXPECT_FLOAT_EQ(screen().rectScroll->offset(), screen().rectScroll->limit);
    click(box(29));
    EXPECT_EQ(screen_in_state(), 3);
    EXPECT_EQ(ScreensControlStatics::textureNum, 29);
}

} // namespace
