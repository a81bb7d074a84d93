// Fitting a label's text to its limits: broken onto more lines at its spaces (or between
// Chinese and Japanese characters) where one line would shrink a lot, drawn smaller where it
// must, and laid out where the label stands.

#include "host/arabic_shaper.h"
#include "host/camera.h"
#include "host/renderers.h"
#include "host/sdl/label_layout.h"
#include "host/sdl/text_engine.h"
#include "host/world.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace host {
namespace {

class LabelLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto engine = TextEngine::create();
        ASSERT_TRUE(engine.ok()) << engine.error();
        s_engine = std::move(*engine).release();
    }
    static void TearDownTestSuite() {
        delete s_engine;
        s_engine = nullptr;
    }
    static int width(const std::string& text, int size) {
        return s_engine->measure(text, FontFace::Ordinary, size).first;
    }
    // Twice the farthest the letters reach above or below the image's middle.
    static int reach(const std::string& text, int size) {
        auto image = s_engine->render(text, FontFace::Ordinary, size, Color32{0, 0, 0, 255});
        const InkBox ink = ink_box(*image);
        const float middle = static_cast<float>(image->height) / 2;
        return static_cast<int>(std::ceil(2 * std::max(middle - static_cast<float>(ink.top),
                                                       static_cast<float>(ink.bottom) - middle)));
    }
    static inline TextEngine* s_engine = nullptr;
};

TEST_F(LabelLayoutTest, TextsAreWrappedOnlyWhereOneLineWouldShrinkALotAndShrunkOnlyAsNeeded) {
    constexpr int k_size = 20;
    const int words = width("MEINE WERKE", k_size);
    const int word = width("WERKE", k_size);
    struct Case {
        const char* what;
        std::string text;
        TextLimits limits;
        std::string drawn; // the text as drawn
        bool full_size;    // drawn at the size asked for
    };
    const Case cases[] = {
        {"fits", "MEINE WERKE", {words, 0, 2}, "MEINE WERKE", true},
        {"far too wide: two lines", "MEINE WERKE", {word + 2, 0, 2}, "MEINE\nWERKE", true},
        {"a little too wide: one line, smaller",
         "MEINE WERKE",
         {words * 9 / 10, 0, 2},
         "MEINE WERKE",
         false},
        {"one line allowed", "MEINE WERKE", {word + 2, 0, 1}, "MEINE WERKE", false},
        {"one word cannot be broken",
         "BIBLIOTHEK",
         {width("BIBLIO", k_size), 0, 2},
         "BIBLIOTHEK",
         false},
        {"lines broken so the widest is narrowest",
         "A B C DDDDDDDD",
         {width("DDDDDDDD", k_size) + 2, 0, 2},
         "A B C\nDDDDDDDD",
         true},
        {"a break of its own is kept", "MEINE\nWERKE", {word + 2, 0, 3}, "MEINE\nWERKE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FittedText fitted = fit_text(*s_engine, c.text, FontFace::Ordinary, k_size, c.limits);
        EXPECT_EQ(fitted.text, c.drawn);
        EXPECT_EQ(fitted.pixel_size == k_size, c.full_size) << fitted.pixel_size;
        EXPECT_LE(fitted.width, c.limits.max_width);
        if (!c.full_size) {
            EXPECT_GT(width(fitted.text, fitted.pixel_size + 1), c.limits.max_width)
                << "no smaller than it must be";
        }
        EXPECT_EQ(fitted.width, width(fitted.text, fitted.pixel_size));
    }
}

TEST_F(LabelLayoutTest, TheLettersReachNoFartherFromTheMiddleThanHalfTheHeightLimit) {
    constexpr int k_size = 24;
    const std::string text = "BẮT ĐẦU\nTÔ MÀU"; // marks above and below the capitals
    const int full = reach(text, k_size);
    const TextLimits limits{0, full * 3 / 4, 2};
    const FittedText fitted = fit_text(*s_engine, text, FontFace::Ordinary, k_size, limits);
    EXPECT_LT(fitted.pixel_size, k_size);
    EXPECT_LE(reach(text, fitted.pixel_size), limits.max_height);
    EXPECT_GT(reach(text, fitted.pixel_size + 1), limits.max_height) << "the largest that fits";
}

TEST_F(LabelLayoutTest, RightToLeftTextStartsOnTheVisualEndAndChineseBreaksBetweenCharacters) {
    // In visual order the first word read is the rightmost: it goes on the first line.
    const std::string first = shape_arabic("مرحبا");
    const std::string second = shape_arabic("بالعالم");
    const std::string visual = shape_arabic("مرحبا بالعالم");
    ASSERT_EQ(visual, second + " " + first);
    const TextLimits narrow{width(second, 20) + 2, 0, 2};
    EXPECT_EQ(fit_text(*s_engine, visual, FontFace::Ordinary, 20, narrow).text,
              first + "\n" + second);

    // No spaces: broken between characters, never before the closing mark.
    const std::string chinese = "我的作品都在這裡。";
    const TextLimits half{width(chinese, 20) * 6 / 10, 0, 2};
    const std::string drawn = fit_text(*s_engine, chinese, FontFace::Ordinary, 20, half).text;
    const std::size_t cut = drawn.find('\n');
    ASSERT_NE(cut, std::string::npos) << drawn;
    EXPECT_EQ(drawn.substr(0, cut) + drawn.substr(cut + 1), chinese);
    EXPECT_NE(drawn.substr(cut + 1), "。");
}

TEST_F(LabelLayoutTest, ALabelIsPlacedByItsAlignmentAndDesignedAtItsOwnSize) {
    // A 100 x 100 screen showing 10 x 10 units: ten pixels a unit.
    World world(Services{}, 100, 100);
    world.register_scene("s", [](World&, Node&) {});
    world.start("s");
    Node& eye = world.scene_root().add_child("camera");
    eye.local_position = {0, 0, -10};
    auto& camera = eye.add_component<Camera>();
    camera.orthographic_size = 5;
    Node& node = world.scene_root().add_child("label");
    node.local_position = {1, 2, 0};
    auto& label = node.add_component<TextLabel>();
    label.text = "Hi";
    label.char_size = 2; // 20 pixels
    label.scale = 0.5f;  // the language's scale: drawn at 10
    LabelLayout layout(*s_engine);
    const struct {
        TextAlign align;
        float left_of_node; // how far the image's left edge lies left of the node, in widths
    } cases[] = {{TextAlign::Left, 0}, {TextAlign::Center, 0.5f}, {TextAlign::Right, 1}};
    for (const auto& c : cases) {
        label.align = c.align;
        auto placed = layout.place(label, camera, 100);
        ASSERT_TRUE(placed.has_value());
        EXPECT_EQ(placed->designed_size, 20);
        EXPECT_EQ(placed->fitted.pixel_size, 10);
        const auto w = static_cast<float>(placed->fitted.width);
        EXPECT_FLOAT_EQ(placed->left, 60 - c.left_of_node * w);
        EXPECT_FLOAT_EQ(placed->top, 30 - static_cast<float>(placed->fitted.height) / 2);
    }
    label.text.clear();
    EXPECT_FALSE(layout.place(label, camera, 100).has_value());
}

} // namespace
} // namespace host
