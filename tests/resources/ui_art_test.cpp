// Checks of the interface art under resources/UI against its index INDEX.md: every listed
// picture exists, decodes and has its listed size, nothing unlisted lies in the folder, the
// pictures the screens rely on are there, and the properties the scenes depend on hold
// (clear corners, an opaque colour wheel whose outside the picker ignores, greyscale sprites
// for tinting, one flag per language, undo and start over told apart).

#include "host/png_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The resource directory comes in through a macro. Picture paths below are relative to this folder
// and written with forward slashes, as in the index.
const std::string k_ui = std::string(VINTARO_RESOURCES) + "/UI";

// Width and height stay 0 when the size cell holds no "x". A decoded PNG has no zero side, so such
// a row then fails the size comparison.
struct Entry {
    std::string path;
    int width = 0;
    int height = 0;
};

// Strips spaces but not tabs. For " 64x32 " b is 1 and e is 5, so five characters are kept. A
// blank cell has b at npos, and substr from there would throw, hence the separate answer.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    const auto e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The table rows of INDEX.md: "| file | WxH | purpose | used by |".
std::vector<Entry> read_index() {
    // If INDEX.md cannot be opened, the first getline fails and the list comes back empty. The
    // first test asserts against that, because loops over an empty list would pass without
    // checking anything.
    std::vector<Entry> entries;
    std::ifstream file(k_ui + "/INDEX.md");
    std::string line;
    while (std::getline(file, line)) {
        if (!line.starts_with("| ")) {
            continue;
        }
        std::vector<std::string> cells;
        // The leading bar is dropped, otherwise the first cell would be empty and the file name
        // would sit in cells[1]. "| a/b.png | 64x32 |" thus splits into "a/b.png" and "64x32"; the
        // closing bar adds no further cell.
        std::stringstream row(line.substr(1));
        std::string cell;
        while (std::getline(row, cell, '|')) {
            cells.push_back(trim(cell));
        }
        // This also drops the heading row and a dashed separator row, since their first cell does
        // not end in ".png".
        if (cells.size() < 2 || !cells[0].ends_with(".png")) {
            continue;
        }
        Entry e;
        e.path = cells[0];
        const auto x = cells[1].find('x');
        if (x != std::string::npos) {
            // For "64x32" the x is at position 2, so "64" and "32" are converted. atoi gives 0 for
            // text without leading digits, which later shows up as a wrong size.
            e.width = std::atoi(cells[1].substr(0, x).c_str());
            e.height = std::atoi(cells[1].substr(x + 1).c_str());
        }
        entries.push_back(e);
    }
    return entries;
}

// Holds either pixels with ok set, or ok false and the reason in error. Pixels are four bytes
// each, row by row from the top. A default-made Image counts as failed, which UiArt::image relies
// on for unlisted paths.
struct Image {
    bool ok = false;
    std::string error;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // There is no range check, so x and y must lie inside a picture that loaded. At width 10,
    // pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The cast makes the product a size_t, and
    // the pointer lives as long as the Image.
    [[nodiscard]] const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    [[nodiscard]] int alpha(int x, int y) const { return at(x, y)[3]; }
};

// A failure is returned inside the Image instead of being raised here, so one bad picture does not
// stop the suite from loading the rest. The test that needs it reports the error.
Image load(const std::string& relative) {
    Image img;
    std::ifstream file(k_ui + "/" + relative, std::ios::binary);
    if (!file) {
        img.error = "missing";
        return img;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    // Top-down order puts row 0 at the top. The corner tests and the wheel's angles depend on it;
    // with the other order, top and bottom would change places.
    auto decoded = host::decode_png(bytes, host::RowOrder::TopDown);
    if (!decoded.ok()) {
        img.error = decoded.error();
        return img;
    }
    img.ok = true;
    img.width = decoded->width;
    img.height = decoded->height;
    img.rgba = std::move(decoded->rgba);
    return img;
}

// A 64-bit FNV-1a hash of pixel data, to tell pictures apart.
std::uint64_t fingerprint(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) {
        // Unsigned overflow wraps modulo 2^64, so the result is well defined. Width and height are
        // not part of the hash, which is why the flag test compares the sizes separately.
        h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

// Decodes the pictures once for the whole suite. The data is static because googletest makes a new
// fixture object for each test, and the tests must treat it as read-only since they share it.
class UiArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The index has to be read first, because its paths are the keys of the image map. A path
        // listed twice stays twice in s_entries but has one image.
        s_entries = new std::vector<Entry>(read_index());
        s_images = new std::map<std::string, Image>();
        for (const Entry& e : *s_entries) {
            (*s_images)[e.path] = load(e.path);
        }
    }
    static void TearDownTestSuite() {
        delete s_entries;
        delete s_images;
        // Cleared after the delete so that no pointer to freed memory is left behind;
        // SetUpTestSuite fills both again if the suite is repeated.
        s_entries = nullptr;
        s_images = nullptr;
    }

    static const std::vector<Entry>& entries() { return *s_entries; }
    // Uses find and not operator[], which would insert the path and make listed() true for it. An
    // unlisted path yields a shared failed Image with an empty error, so callers must test ok
    // before they touch pixels.
    static const Image& image(const std::string& path) {
        static const Image missing;
        const auto it = s_images->find(path);
        return it == s_images->end() ? missing : it->second;
    }
    // Tells whether the index names the path, not whether it loaded: a picture that failed to
    // decode has an entry in the map too.
    static bool listed(const std::string& path) { return s_images->contains(path); }

private:
    static std::vector<Entry>* s_entries;
    static std::map<std::string, Image>* s_images;
};

std::vector<Entry>* UiArt::s_entries = nullptr;
std::map<std::string, Image>* UiArt::s_images = nullptr;

TEST_F(UiArt, EveryListedPictureDecodesAtItsListedSize) {
    ASSERT_FALSE(entries().empty()) << "INDEX.md lists no pictures";
    for (const Entry& e : entries()) {
        const Image& img = image(e.path);
        // Stops at the first picture that did not load, as its size would mean nothing. Wrong
        // sizes use EXPECT, so one run reports them together.
        ASSERT_TRUE(img.ok) << e.path << ": " << img.error;
        EXPECT_EQ(img.width, e.width) << e.path;
        EXPECT_EQ(img.height, e.height) << e.path;
    }
}

TEST_F(UiArt, NoPictureInTheFolderIsLeftOutOfTheIndex) {
    for (const auto& item : fs::recursive_directory_iterator(k_ui)) {
        if (item.is_regular_file() && item.path().extension() == ".png") {
            // generic_string joins the parts with forward slashes on every platform, which the
            // lookup needs because paths are compared as plain text.
            const std::string relative = fs::relative(item.path(), k_ui).generic_string();
            EXPECT_TRUE(listed(relative)) << relative << " is not in INDEX.md";
        }
    }
}

TEST_F(UiArt, EveryButtonAndPieceTheScreensNameIsDrawn) {
    const char* required[] = {
        // Headers and commands.
        "buttons/back.png", "buttons/home.png", "buttons/next.png", "buttons/settings.png",
        "buttons/music_on.png", "buttons/music_off.png", "buttons/undo.png", "buttons/reset.png",
        "buttons/share.png", "buttons/eyedropper.png", "buttons/eyedropper_done.png",
        "buttons/eyedropper_cancel.png", "buttons/arrow_left.png", "buttons/arrow_right.png",
        "buttons/arrow_down.png", "buttons/delete.png", "buttons/delete_done.png",
        "buttons/close.png", "buttons/rate.png", "buttons/go.png", "buttons/more_apps.png",
        // Dialog answers.
        "pills/yes.png", "pills/no.png", "pills/ok.png", "pills/continue.png",
        "pills/start_over.png", "pills/set_colour.png",
        // Palette chooser, modes, pens and tools.
        "palette/chooser.png", "palette/mode_standard.png", "palette/mode_shades.png",
        "palette/mode_mine.png", "pens/pen.png", "pens/pen_selected.png", "pens/slot_empty.png",
        "tools/bucket.png", "tools/brush.png", "tools/eraser.png", "tools/pattern.png",
        "tools/spray.png", "tools/sticker.png",
        // Tabs and share targets.
        "tabs/library.png", "tabs/my_works.png", "tabs/inspiration.png", "tabs/marker.png",
        "share/like.png", "share/chat.png", "share/camera.png", "share/friends.png",
        "share/pin.png", "share/any_app.png", "share/save.png",
        // Decorations, hints, bars, dialogs and the icon.
        "ornaments/corner_top_left.png", "ornaments/corner_top_right.png",
        "ornaments/corner_bottom_left.png", "ornaments/corner_bottom_right.png", "dots/dot.png",
        "dots/dot_current.png", "hints/tap.png", "hints/pinch.png", "hints/swipe_sideways.png",
        "hints/swipe_up.png", "hints/swipe_down.png", "hints/hold.png", "loading/bar_frame.png",
        "loading/bar_fill.png", "wheel/colour_wheel.png", "wheel/gradient_bar.png",
        "wheel/shade_bar.png", "dialogs/confirm.png", "dialogs/colour_picker.png",
        "app_icon/icon_512.png", "app_icon/icon_1024.png"};
    for (const char* path : required) {
        // Being listed is enough here, since another test proves that listed pictures load.
        EXPECT_TRUE(listed(path)) << path;
    }
    // Every tool has a selected look of the same size.
    for (const Entry& e : entries()) {
        if (e.path.starts_with("tools/") && !e.path.ends_with("_selected.png")) {
            // Four is the length of ".png": "tools/brush.png" becomes "tools/brush_selected.png".
            // Selected pictures are skipped above, or this would ask for "_selected_selected".
            const std::string selected = e.path.substr(0, e.path.size() - 4) + "_selected.png";
            EXPECT_TRUE(listed(selected)) << selected;
        }
    }
}

TEST_F(UiArt, CornersAreClearExceptOnOrnamentsAndAppIcons) {
    for (const Entry& e : entries()) {
        if (e.path.starts_with("app_icon/") || e.path.starts_with("ornaments/")) {
            continue;
        }
        const Image& img = image(e.path);
        // A picture that failed to load has no pixels, so reading its corners would run outside
        // the buffer.
        if (!img.ok) {
            continue; // reported by EveryListedPictureDecodesAtItsListedSize
        }
        const int w = img.width - 1, h = img.height - 1;
        EXPECT_EQ(img.alpha(0, 0), 0) << e.path;
        EXPECT_EQ(img.alpha(w, 0), 0) << e.path;
        EXPECT_EQ(img.alpha(0, h), 0) << e.path;
        EXPECT_EQ(img.alpha(w, h), 0) << e.path;
    }
}

TEST_F(UiArt, EachOrnamentFillsItsOwnCornerOnly) {
    struct Case {
        const char* path;
        bool right;
        bool bottom;
    };
    const Case cases[] = {{"ornaments/corner_top_left.png", false, false},
                          {"ornaments/corner_top_right.png", true, false},
                          {"ornaments/corner_bottom_left.png", false, true},
                          {"ornaments/corner_bottom_right.png", true, true}};
    for (const Case& c : cases) {
        const Image& img = image(c.path);
        ASSERT_TRUE(img.ok) << c.path;
        const int x = c.right ? img.width - 1 : 0;
        const int y = c.bottom ? img.height - 1 : 0;
        EXPECT_EQ(img.alpha(x, y), 255) << c.path << ": its own corner";
        // Subtracting from the last column and row gives the diagonal opposite: x = 0 turns into
        // width - 1 and the reverse. The other two corners are not looked at.
        EXPECT_EQ(img.alpha(img.width - 1 - x, img.height - 1 - y), 0)
            << c.path << ": the opposite corner";
    }
}

// The glyph's ink of a button picture: the dark pixels, which its face, rim and highlight are
// not.
std::vector<bool> ink_of(const Image& img) {
    std::vector<bool> ink(static_cast<std::size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.at(x, y);
            // The channels are added as int, so the sum can reach 765 without wrapping. Opaque
            // grey 100 sums to 300 and is ink; grey 110 sums to 330 and is not. Half-clear edge
            // pixels, with alpha up to 128, are left out.
            ink[static_cast<std::size_t>(y) * img.width + x] =
                p[3] > 128 && p[0] + p[1] + p[2] < 330;
        }
    }
    return ink;
}

// Undo and start over sit side by side on the paint screen, and a held undo starts the
// picture over too: their symbols must not be taken for each other, nor for a mirror or a
// turn of each other (a redo arrow is undo mirrored). In whichever of the eight mirrorings and
// quarter turns fits best, the ink they share stays under 0.3 of the ink of both.
TEST_F(UiArt, UndoAndStartOverDoNotLookAlike) {
    const Image& undo = image("buttons/undo.png");
    const Image& restart = image("buttons/reset.png");
    ASSERT_TRUE(undo.ok && restart.ok);
    ASSERT_EQ(undo.width, restart.width);
    // Both pictures must be squares of one size: a quarter turn swaps x and y, and the single side
    // n indexes both masks.
    ASSERT_EQ(undo.width, undo.height);
    ASSERT_EQ(restart.width, restart.height);
    const int n = undo.width;
    const std::vector<bool> a = ink_of(undo);
    const std::vector<bool> b = ink_of(restart);
    double best = 0;
    // The three bits of form choose a mirror in x, a mirror in y and a swap of the axes, together
    // the eight symmetries of a square. With n = 10 and form 5, pixel (2, 3) is mirrored to (7,
    // 3), then swapped to (3, 7).
    for (int form = 0; form < 8; ++form) {
        std::size_t both = 0;
        std::size_t either = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                int u = form & 1 ? n - 1 - x : x;
                int v = form & 2 ? n - 1 - y : y;
                if (form & 4) {
                    std::swap(u, v);
                }
                const bool in_a = a[static_cast<std::size_t>(y) * n + x];
                const bool in_b = b[static_cast<std::size_t>(v) * n + u];
                both += in_a && in_b;
                either += in_a || in_b;
            }
        }
        // Without ink in either picture the ratio would be 0 / 0. std::max would keep best at 0 in
        // that case, and the test would pass on blank pictures.
        ASSERT_GT(either, 0u);
        // Shared ink over combined ink: 30 shared pixels of 120 give 0.25 and pass, 40 of 100 give
        // 0.4 and fail. Keeping the largest value means a single close form is enough to fail.
        best = std::max(best, static_cast<double>(both) / static_cast<double>(either));
    }
    EXPECT_LT(best, 0.3);
}

TEST_F(UiArt, AppIconsAreOpaqueSquaresAtStoreSizes) {
    for (int size : {512, 1024}) {
        const std::string path = "app_icon/icon_" + std::to_string(size) + ".png";
        const Image& img = image(path);
        ASSERT_TRUE(img.ok) << path;
        EXPECT_EQ(img.width, size);
        EXPECT_EQ(img.height, size);
        // Starting at byte 3, the first alpha, the lambda's own counter picks every fourth byte,
        // so colour bytes are passed over. This depends on the bytes being visited in order.
        const auto transparent =
            std::count_if(img.rgba.begin() + 3, img.rgba.end(),
                          [n = 0](std::uint8_t v) mutable { return (n++ % 4 == 0) && v != 255; });
        EXPECT_EQ(transparent, 0) << path;
    }
}

// The picker moves its knob up to 0.6 wheel widths from the centre, beyond the painted disc,
// and ignores samples whose alpha is at most 0.1: the disc must be solid and everything
// outside it clear.
TEST_F(UiArt, WheelIsSolidInsideItsDiscAndClearOutside) {
    const Image& img = image("wheel/colour_wheel.png");
    ASSERT_TRUE(img.ok);
    ASSERT_EQ(img.width, img.height);
    const double c = img.width / 2.0;
    int outside_visible = 0;
    int inside_thin = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // The 0.5 measures from the middle of the pixel. Dividing by the width puts the disc's
            // edge at 0.5 and, for a 512 wheel, the corner pixel at about 0.71.
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c) / img.width;
            // Alpha 25 is 0.098 of 255 and is ignored by the picker, while 26 is 0.102 and would
            // be sampled. The ring between 0.45 and 0.5 is not checked, which leaves room for a
            // soft edge.
            if (d >= 0.5 && img.alpha(x, y) > 25) {
                ++outside_visible;
            }
            if (d <= 0.45 && img.alpha(x, y) != 255) {
                ++inside_thin;
            }
        }
    }
    EXPECT_EQ(outside_visible, 0) << "pixels outside the disc that the picker would sample";
    EXPECT_EQ(inside_thin, 0) << "pixels inside the disc that are not opaque";
}

TEST_F(UiArt, WheelHueFollowsTheAngleAndSaturationTheRadius) {
    const Image& img = image("wheel/colour_wheel.png");
    ASSERT_TRUE(img.ok);
    const double c = img.width / 2.0;
    const auto sample = [&](double angle, double radius) {
        // Angles counter-clockwise from the right, radius in wheel widths.
        const int x = static_cast<int>(c + std::cos(angle) * radius * img.width);
        // The sine is subtracted because rows count downwards while angles turn counter-clockwise.
        // At width 512, angle 0 and radius 0.44 give pixel (481, 256).
        const int y = static_cast<int>(c - std::sin(angle) * radius * img.width);
        return img.at(x, y);
    };
    const std::uint8_t* centre = sample(0, 0);
    EXPECT_GE(std::min({centre[0], centre[1], centre[2]}), 245) << "the centre is white";

    struct Case {
        double angle;
        int strongest; // channel index that must dominate at that hue
    };
    // Red is expected at 0 degrees, green at 120 and blue at 240, matching channels 0, 1 and 2.
    const Case cases[] = {{0.0, 0}, {2.0 * M_PI / 3.0, 1}, {4.0 * M_PI / 3.0, 2}};
    for (const Case& k : cases) {
        // Radius 0.44 lies just within the 0.45 that the previous test requires to be opaque, so a
        // soft rim cannot disturb the colour.
        const std::uint8_t* p = sample(k.angle, 0.44);
        for (int ch = 0; ch < 3; ++ch) {
            if (ch != k.strongest) {
                EXPECT_GT(p[k.strongest], p[ch] + 150) << "angle " << k.angle;
            }
        }
        // Towards the edge the other channels fall steadily: saturation grows with radius.
        int previous = 256;
        // Samples run from 0.05 to 0.40. previous starts at 256, above any channel value, so the
        // first one passes; after that an equal neighbour already fails.
        for (double r = 0.05; r <= 0.44; r += 0.05) {
            // Follows the channel after the strongest one: green for red, blue for green, and red
            // for blue through the modulo.
            const int weakest = sample(k.angle, r)[(k.strongest + 1) % 3];
            EXPECT_LT(weakest, previous) << "angle " << k.angle << " radius " << r;
            previous = weakest;
        }
    }
}

TEST_F(UiArt, GradientBarsRunFromTintToBlackUnderAWhiteFade) {
    for (const char* name : {"wheel/gradient_bar", "wheel/shade_bar"}) {
        const Image& bar = image(std::string(name) + ".png");
        const Image& light = image(std::string(name) + "_light.png");
        ASSERT_TRUE(bar.ok && light.ok) << name;
        ASSERT_EQ(bar.width, light.width) << name;
        const int y = bar.height / 2;
        const int w = bar.width;
        // At width 400 the bar is read at 100 and 380, the fade at 20 and 300. The ends themselves
        // are avoided because corners must be clear. Red alone is enough for the bar, as
        // TintedSpritesHaveNoColorOfTheirOwn requires it to be grey.
        EXPECT_GE(bar.at(w / 4, y)[0], 250) << name << ": left half is full tint";
        EXPECT_LE(bar.at(w - w / 20, y)[0], 40) << name << ": right end is nearly black";
        EXPECT_GE(light.alpha(w / 20, y), 220) << name << ": fade starts white";
        EXPECT_EQ(light.alpha(w * 3 / 4, y), 0) << name << ": fade is gone by the right half";
    }
}

// The scene tints these sprites with a colour; any hue of their own would shift it.
TEST_F(UiArt, TintedSpritesHaveNoColorOfTheirOwn) {
    for (const Entry& e : entries()) {
        const bool tinted = e.path.starts_with("pens/") || e.path.starts_with("tint/") ||
                            e.path == "wheel/gradient_bar.png" || e.path == "wheel/shade_bar.png" ||
                            e.path.starts_with("eyedropper/loupe_");
        if (!tinted) {
            continue;
        }
        const Image& img = image(e.path);
        ASSERT_TRUE(img.ok) << e.path;
        int colored = 0;
        for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
            const auto* p = &img.rgba[i];
            // Fully clear pixels are skipped, since their colour is not seen. The differences are
            // taken as int and may be off by 1 for rounding: (120, 121, 120) passes, (120, 122,
            // 122) counts as coloured.
            if (p[3] > 0 && (std::abs(p[0] - p[1]) > 1 || std::abs(p[1] - p[2]) > 1)) {
                ++colored;
            }
        }
        EXPECT_EQ(colored, 0) << e.path;
    }
}

TEST_F(UiArt, EveryLanguageHasItsOwnFlagOfOneSize) {
    // These are file names, so a spelling or letter case that differs from the index makes the
    // lookup fail.
    const char* languages[] = {
        "Engleski",   "Francuski",    "Spanski",    "Ruski",    "Portugalski", "Nemacki",
        "Arapski",    "Holandski",    "Turski",     "Danski",   "Italijanski", "Vijetnamski",
        "Malezijski", "Indonezanski", "Tajlandski", "Poljski",  "Srpski",      "Hrvatski",
        "Kineski",    "Norveski",     "Svedski",    "Japanski", "Ceski",       "Koreanski",
        "Madjarski",  "Rumunski"};
    std::set<std::uint64_t> seen;
    const Image& first = image("flags/Engleski.png");
    ASSERT_TRUE(first.ok);
    for (const char* name : languages) {
        const std::string path = std::string("flags/") + name + ".png";
        const Image& img = image(path);
        ASSERT_TRUE(img.ok) << path << " is missing or not listed";
        EXPECT_EQ(img.width, first.width) << path;
        EXPECT_EQ(img.height, first.height) << path;
        // insert reports false in second when the hash is already in the set, so a flag with the
        // same pixels as an earlier one fails at the later name.
        EXPECT_TRUE(seen.insert(fingerprint(img.rgba)).second) << path << " repeats another flag";
    }
}

} // namespace
