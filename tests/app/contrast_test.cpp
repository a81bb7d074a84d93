// Text against what is drawn under it, through the real app on the headless display: every
// label shown on every screen, dialog and notice (in English), the labels on buttons first of
// all, reaches a contrast of 4.5 : 1 with what lies beneath it. A label is read where its
// letters fall: the frame is drawn once with the label and once without, the pixels that
// change are its letters, and the frame without it gives the face under each of them.
//
// VINTARO_CONTRAST_SHOTS=/some/folder also writes a screenshot of every stop there.

#include "dialogs/dialogs_control.h"
#include "fixtures/contrast.h"
#include "host/headless/headless_display.h"
#include "host/png_codec.h"
#include "host/world.h"
#include "paint_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace app_test {
namespace {

using test_fixtures::contrast_ratio;

// What WCAG 2 asks of ordinary text (level AA).
constexpr double k_least_contrast = 4.5;
// The share of a label's letter pixels that may fall short (where an icon or a rim runs
// under an edge of a letter).
constexpr double k_spared_share = 0.1;

struct Reading {
    std::string where; // the stop and the label's path under the stop's node
    std::string text;
    bool on_button = false;
    double contrast = 0; // reached by all but the spared share of its letter pixels
};

TEST(ContrastRatio, KnownPairs) {
    struct Case {
        host::Color32 a, b;
        double ratio;
    };
    const Case cases[] = {
        {{0, 0, 0, 255}, {255, 255, 255, 255}, 21.0},
        {{255, 255, 255, 255}, {0, 0, 0, 255}, 21.0},
        {{0x76, 0x76, 0x76, 255}, {255, 255, 255, 255}, 4.54},
        {{0xf2, 0x6b, 0x5b, 255}, {255, 255, 255, 255}, 2.99},
        {{0x80, 0x40, 0xc0, 255}, {0x80, 0x40, 0xc0, 255}, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(contrast_ratio(c.a, c.b), c.ratio, 0.01);
    }
}

class ContrastTest : public PaintApp {
protected:
    void start() {
        if (!m_display) {
            auto made = host::HeadlessDisplay::create(540, 960);
            ASSERT_TRUE(made.ok()) << made.error();
            m_display = std::move(made.value());
        }
        launch();
        world().services().renderer = &m_display->renderer();
    }
    void TearDown() override {
        std::ostringstream low;
        for (const Reading& r : m_readings) {
            if (r.contrast < k_least_contrast) {
                low << "  " << r.where << " \"" << r.text << "\""
                    << (r.on_button ? " (button)" : "") << ": "
                    << std::round(r.contrast * 100) / 100 << " : 1\n";
            }
        }
        EXPECT_TRUE(low.str().empty()) << "labels below " << k_least_contrast << " : 1\n"
                                       << low.str();
        PaintApp::TearDown();
    }

    app::DialogsControl& control() {
        return *world().find_any("DialogsControl")->get_component<app::DialogsControl>();
    }
    void show_dialog(int index) {
        control().EnableDialog(index);
        frames(30);
    }
    void close_dialogs() {
        control().TurnOffAllDialogs();
        frames(2);
    }
    void show_screen(int index) {
        switcher().EnableScreen(index);
        frames(5);
    }

    // Reads every label shown under the active node `root`, as the frame is drawn now.
    void read(const std::string& stop, const std::string& root_name) {
        host::Node* root = world().find(root_name);
        ASSERT_NE(root, nullptr) << stop << ": no active " << root_name;
        const host::Screenshot with = draw();
        if (const char* folder = std::getenv("VINTARO_CONTRAST_SHOTS")) {
            write_shot(with, std::string(folder) + "/" + stop + ".png");
        }
        int read_here = 0;
        for (host::TextLabel* label : labels_under(*root)) {
            const std::string text = label->text;
            label->text.clear();
            const host::Screenshot without = draw();
            label->text = text;
            std::vector<double> ratios = letter_contrasts(with, without, label->color);
            if (ratios.empty()) {
                continue; // out of view, or covered
            }
            std::sort(ratios.begin(), ratios.end());
            const auto spared =
                static_cast<std::size_t>(static_cast<double>(ratios.size()) * k_spared_share);
            m_readings.push_back({stop + " " + path_under(label->node(), *root), text,
                                  on_button(label->node(), *root), ratios[spared]});
            ++read_here;
        }
        EXPECT_GT(read_here, 0) << stop << " shows no label";
    }

private:
    host::Screenshot draw() {
        m_display->renderer().render(world());
        auto shot = m_display->renderer().screenshot();
        EXPECT_TRUE(shot.ok());
        return shot.ok() ? std::move(shot.value()) : host::Screenshot{};
    }
    static void write_shot(const host::Screenshot& s, const std::string& file) {
        const auto png =
            host::encode_png(s.rgba.data(), s.width, s.height, host::RowOrder::TopDown);
        ASSERT_TRUE(png.ok());
        std::ofstream f(file, std::ios::binary);
        f.write(reinterpret_cast<const char*>(png.value().data()),
                static_cast<std::streamsize>(png.value().size()));
    }

    // The shown labels under `root` that carry text, without shadows: a label drawn beneath
    // another of the same text close beside it is that label's shadow, not text of its own.
    std::vector<host::TextLabel*> labels_under(host::Node& root) {
        std::vector<host::TextLabel*> found;
        for (const host::Drawable& d : world().drawables()) {
            auto* label = dynamic_cast<host::TextLabel*>(d.component);
            if (label && !label->text.empty() && label->node().active_in_hierarchy() &&
                is_under(label->node(), root)) {
                found.push_back(label);
            }
        }
        std::vector<host::TextLabel*> out;
        for (host::TextLabel* label : found) {
            const bool shadow = std::any_of(found.begin(), found.end(), [&](host::TextLabel* o) {
                const host::Vec3 d = o->node().world_position() - label->node().world_position();
                return o != label && o->text == label->text && o->sort_order > label->sort_order &&
                       std::abs(d.x) < 0.05f && std::abs(d.y) < 0.05f;
            });
            if (!shadow) {
                out.push_back(label);
            }
        }
        return out;
    }

    // For every pixel the label changes, the contrast of the label's colour (mixed with the
    // face where the label is see-through) against the face.
    static std::vector<double> letter_contrasts(const host::Screenshot& with,
                                                const host::Screenshot& without,
                                                host::Color color) {
        std::vector<double> ratios;
        const host::Color32 ink = host::to_color32(color);
        const float a = std::clamp(color.a, 0.0f, 1.0f);
        auto mixed = [a](std::uint8_t over, std::uint8_t under) {
            return static_cast<std::uint8_t>(std::lround(over * a + under * (1 - a)));
        };
        for (std::size_t i = 0; i + 3 < with.rgba.size() && i + 3 < without.rgba.size(); i += 4) {
            if (with.rgba[i] == without.rgba[i] && with.rgba[i + 1] == without.rgba[i + 1] &&
                with.rgba[i + 2] == without.rgba[i + 2]) {
                continue;
            }
            const host::Color32 face{without.rgba[i], without.rgba[i + 1], without.rgba[i + 2],
                                     255};
            const host::Color32 seen{mixed(ink.r, face.r), mixed(ink.g, face.g),
                                     mixed(ink.b, face.b), 255};
            ratios.push_back(contrast_ratio(seen, face));
        }
        return ratios;
    }

    static bool is_under(const host::Node& node, const host::Node& root) {
        for (const host::Node* p = &node; p; p = p->parent()) {
            if (p == &root) {
                return true;
            }
        }
        return false;
    }
    static std::string path_under(const host::Node& node, const host::Node& root) {
        std::string path = node.name();
        for (const host::Node* p = node.parent(); p && p != &root; p = p->parent()) {
            path = p->name() + "/" + path;
        }
        return path;
    }
    // Whether the label lies on a button: itself or a node above it (under the stop's node)
    // can be hit.
    static bool on_button(const host::Node& node, const host::Node& root) {
        for (const host::Node* p = &node; p && p != &root; p = p->parent()) {
            if (p->get_component<host::BoxCollider>()) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<host::HeadlessDisplay> m_display;
    std::vector<Reading> m_readings;
};

TEST_F(ContrastTest, ListScreensAndTheDialogsOverThem) {
    start();
    wait(0.3);
    read("LibraryScreen", "LibraryScreen");
    show_dialog(1);
    read("SettingsDialog", "SettingsDialog");
    close_dialogs();
    const std::pair<int, const char*> dialogs[] = {{4, "RateDialog2"},
                                                   {5, "LowMemoDialog"},
                                                   {7, "QuitDialog"},
                                                   {8, "AreYouSureDialogResetColors"},
                                                   {9, "ContinueProgressDialog"}};
    for (const auto& [index, name] : dialogs) {
        show_dialog(index);
        read(name, name);
        close_dialogs();
    }
    const std::pair<int, const char*> screens[] = {{1, "MyWorksScreen"},  {2, "InspirationScreen"},
                                                   {5, "LanguageScreen"}, {6, "SubscribePanel"},
                                                   {9, "AboutAppScreen"}, {10, "TutorialPanel"}};
    for (const auto& [index, name] : screens) {
        show_screen(index);
        read(name, name);
    }
}

TEST_F(ContrastTest, PaintScreenItsChooserAndItsDialogs) {
    start();
    open_ready(0);
    read("PaintScreen", "PaintScreen");
    click("ColorPaletteChooserWrap");
    wait(1.2);
    read("PaletteChooser", "PaintScreen");
    click("ColorPaletteChooserWrap");
    wait(1.2);
    const std::pair<int, const char*> dialogs[] = {{2, "AreYouSureDialog"},
                                                   {6, "ColorPickerDialog"}};
    for (const auto& [index, name] : dialogs) {
        show_dialog(index);
        read(name, name);
        close_dialogs();
    }
}

TEST_F(ContrastTest, FinishingScreensTheAppsOwnChooserAndTheNotice) {
    start();
    m_platform->share_sheet_available = false;
    m_platform->share_targets = {{"viewer.desktop", "Viewer"}, {"editor.desktop", "Editor"}};
    world().platform().in_app_toast = true;
    finish_to_effects();
    read("PhotoFiltersScreen", "PhotoFiltersScreen");
    click("ShareButton");
    wait(0.6);
    ASSERT_EQ(switcher().shown_screen(), 4);
    read("ShareScreen", "ShareScreen");
    click("DefaultShareButton");
    frames(2);
    read("ShareChooser", "ShareChooser");
    input().key_released("back");
    frames(2);
    m_platform->share_targets.clear();
    click("DefaultShareButton");
    frames(2);
    ASSERT_NE(world().find("NoApps"), nullptr);
    read("ShareChooserWithoutApps", "ShareChooser");
    input().key_released("back");
    frames(2);
    click("SaveShareButton");
    frames(2);
    read("ToastNotice", "ToastNotice");
}

TEST_F(ContrastTest, StartScreen) {
    m_intro = true;
    start();
    ASSERT_TRUE(frames_until([&] { return world().find("GoButton") != nullptr; }));
    frames(2);
    read("StartScreen", "StartScreen");
}

} // namespace
} // namespace app_test
