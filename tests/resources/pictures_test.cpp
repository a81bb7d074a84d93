// Checks of the thirty built-in line-art pictures (Images/ at 1024, SmallImages/ at 512) and
// their library thumbnails, as the paint engine will use them: a pixel whose brightness (the
// mean of r, g and b) is at most 0.4 at 1024, or 0.85 at 512, becomes a solid line, and a fill
// spreads 4-connected between line pixels.

#include "host/png_codec.h"
#include "host/resources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int k_pictures = 30;
constexpr int k_thumb_side = 480;

// The regions each picture was drawn with at 1024, the background included: from quick
// pictures of about 25, through rich ones of 150 to 400, to detailed ones of 250 and more. A line
// that fails to close merges two regions and lowers the count. (`pictures - --check` prints the
// counts of the drawings.)
// clang-format off
const int k_regions[k_pictures] = {
    36,  76,  52,  68,  50,  // cat, owl, fox, butterfly, elephant
    45,  187, 216, 37,  161, // hedgehog, peacock, sunflowers, rose, stained-glass tulips
    25,  56,  51,  157, 197, // cactus, mountain lake, lighthouse, cottage, castle
    49,  154, 59,  92,  151, // car, balloons, ship, train, fish
    95,  45,  64,  24,  102, // octopus, seahorse, turtle, whale, unicorn
    48,  75,  267, 285, 200, // dragon, mushroom house, flower and star mandalas, rose window
};
// clang-format on

struct Size {
    const char* folder;
    int side;
    int line_sum;   // r + g + b at or below this becomes a line: 0.4 or 0.85 of 765
    int min_region; // the smallest region a finger can tap at full zoom
    int min_speck;  // line blobs smaller than this are specks nobody drew on purpose
    int reach;      // grey anti-aliasing lies at most this far from a line pixel
};

const Size k_large{"Images", 1024, 306, 60, 40, 3};
const Size k_small{"SmallImages", 512, 650, 15, 10, 2};

struct Picture {
    std::string error;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

Picture load(const std::string& path) {
    Picture p;
    host::Resources resources(VINTARO_RESOURCES);
    auto bytes = resources.read(path);
    if (!bytes.ok()) {
        p.error = path + ": " + bytes.error();
        return p;
    }
    auto image = host::decode_png(*bytes, host::RowOrder::TopDown);
    if (!image.ok()) {
        p.error = path + ": " + image.error();
        return p;
    }
    p.width = image->width;
    p.height = image->height;
    p.rgba = std::move(image->rgba);
    return p;
}

// Everything the tests need to know about one file, worked out once.
struct Analysis {
    std::string error;       // the file is missing, unreadable or of the wrong size
    int not_grey = 0;        // pixels that are transparent or not a shade of grey
    int stray = 0;           // grey pixels far from every line
    int regions = 0;         // regions large enough to tap
    int border_regions = 0;  // regions that reach the picture's edge
    int tiny_white = 0;      // near-white pixels in regions too small to tap
    int specks = 0;          // line blobs too small to be meant
    bool scene = false;      // drawn inside a frame rather than on open paper
    int frame_touches = 0;   // shapes that touch the frame without being a scene band
    std::string frame_spot;  // where the first of them touches, for the failure message
    std::vector<float> gist; // mean brightness of 16 x 16 blocks, to compare versions
};

std::vector<float> gist_of(const std::vector<std::uint8_t>& rgba, int side) {
    constexpr int k_blocks = 16;
    std::vector<float> out(k_blocks * k_blocks, 0.0f);
    int block = side / k_blocks;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            out[static_cast<std::size_t>(y / block * k_blocks + x / block)] +=
                rgba[(static_cast<std::size_t>(y) * side + x) * 4];
        }
    }
    for (float& v : out) {
        v /= static_cast<float>(block * block) * 255.0f;
    }
    return out;
}

// Whether shapes keep clear of the picture's frame. A picture on open paper keeps every line
// a margin away from its edge. A scene is drawn inside a frame line (the outer background is
// then a thin ring along the edge); a region the frame cuts must be a band of the scene, such
// as sky, water or ground: it runs from one side of the frame to the opposite one, or meets
// the frame along at least 40% of the picture's side (the sky on one side of a tall tower), or
// reaches farther into the picture than the stretch of frame it meets (the sea beside a rock
// in the middle). A region that meets the frame on one side or at a corner and reaches in
// less far than that is a shape cut off by the frame or run into it: a cloud or a tree
// clipped at the frame, or a sliver left between the frame and a shape standing against it.
void check_frame(const std::vector<std::uint8_t>& line, const std::vector<int>& label,
                 const std::vector<int>& region_size, const Size& size, Analysis& a) {
    const int side = size.side;
    auto at = [side](int x, int y) { return static_cast<std::size_t>(y) * side + x; };
    // The background: the largest region that reaches the edge.
    int background = -1;
    for (int k = 0; k < side; ++k) {
        for (std::size_t q : {at(k, 0), at(k, side - 1), at(0, k), at(side - 1, k)}) {
            int id = label[q];
            if (id >= 0 &&
                (background < 0 || region_size[static_cast<std::size_t>(id)] >
                                       region_size[static_cast<std::size_t>(background)])) {
                background = id;
            }
        }
    }
    const int ring = side / 10;
    a.scene = background >= 0;
    // A scene's background stays within a tenth of the side from the edge.
    for (int y = ring; y < side - ring && a.scene; ++y) {
        for (int x = ring; x < side - ring && a.scene; ++x) {
            a.scene = label[at(x, y)] != background;
        }
    }
    if (!a.scene) {
        const int margin = side / 64;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                bool edge = x < margin || y < margin || x >= side - margin || y >= side - margin;
                if (edge && line[at(x, y)]) {
                    if (a.frame_touches++ == 0) {
                        a.frame_spot = "a line near the edge at " + std::to_string(x) + "," +
                                       std::to_string(y);
                    }
                }
            }
        }
        return;
    }
    // Walk in from the background across the frame line along every row and column of the
    // frame's straight sides, and note how long a stretch of each side each region meets.
    struct Cut {
        int along[4] = {0, 0, 0, 0}; // left, right, top, bottom
        std::string spot;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the region's bounds
    };
    std::map<int, Cut> cuts;
    auto walk = [&](int x, int y, int dx, int dy, int which) {
        while (x >= 0 && y >= 0 && x < side && y < side && label[at(x, y)] == background) {
            x += dx;
            y += dy;
        }
        while (x >= 0 && y >= 0 && x < side && y < side && line[at(x, y)]) {
            x += dx;
            y += dy;
        }
        if (x < 0 || y < 0 || x >= side || y >= side) {
            return;
        }
        int id = label[at(x, y)];
        if (id >= 0 && id != background &&
            region_size[static_cast<std::size_t>(id)] >= size.min_region) {
            Cut& cut = cuts[id];
            if (cut.spot.empty()) {
                cut.spot = std::to_string(x) + "," + std::to_string(y);
                cut.x0 = cut.x1 = x;
                cut.y0 = cut.y1 = y;
            }
            ++cut.along[which];
        }
    };
    for (int k = ring; k < side - ring; ++k) {
        walk(0, k, 1, 0, 0);
        walk(side - 1, k, -1, 0, 1);
        walk(k, 0, 0, 1, 2);
        walk(k, side - 1, 0, -1, 3);
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            auto it = cuts.find(label[at(x, y)]);
            if (it != cuts.end()) {
                Cut& cut = it->second;
                cut.x0 = std::min(cut.x0, x);
                cut.x1 = std::max(cut.x1, x);
                cut.y0 = std::min(cut.y0, y);
                cut.y1 = std::max(cut.y1, y);
            }
        }
    }
    for (const auto& [id, cut] : cuts) {
        const int* n = cut.along;
        bool across = (n[0] > 0 && n[1] > 0) || (n[2] > 0 && n[3] > 0);
        // How far the region reaches in from the sides it meets (the lesser at a corner).
        int depth = side;
        if (n[0] + n[1] > 0) {
            depth = std::min(depth, cut.x1 - cut.x0);
        }
        if (n[2] + n[3] > 0) {
            depth = std::min(depth, cut.y1 - cut.y0);
        }
        int stretch = n[0] + n[1] + n[2] + n[3];
        bool long_stretch = stretch * 10 >= side * 4;
        if (!across && !long_stretch && depth < stretch && a.frame_touches++ == 0) {
            a.frame_spot = "a region cut by the frame at " + cut.spot;
        }
    }
}

Analysis analyse(const Picture& p, const Size& size) {
    Analysis a;
    if (!p.error.empty()) {
        a.error = p.error;
        return a;
    }
    if (p.width != size.side || p.height != size.side) {
        a.error = "size " + std::to_string(p.width) + "x" + std::to_string(p.height);
        return a;
    }
    const int side = size.side;
    const auto count = static_cast<std::size_t>(side) * side;
    std::vector<std::uint8_t> line(count);
    std::vector<std::uint8_t> white(count);
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint8_t* px = &p.rgba[k * 4];
        if (px[3] != 255 || px[0] != px[1] || px[1] != px[2]) {
            ++a.not_grey;
        }
        int sum = px[0] + px[1] + px[2];
        line[k] = sum <= size.line_sum;
        white[k] = sum > 752;
    }

    // Regions: 4-connected areas of pixels that are not lines.
    std::vector<int> stack;
    std::vector<int> label(count, -1);
    std::vector<int> region_size;
    for (std::size_t start = 0; start < count; ++start) {
        if (line[start] || label[start] >= 0) {
            continue;
        }
        int pixels = 0;
        int whites = 0;
        bool border = false;
        int id = static_cast<int>(region_size.size());
        label[start] = id;
        stack.assign(1, static_cast<int>(start));
        while (!stack.empty()) {
            int k = stack.back();
            stack.pop_back();
            ++pixels;
            whites += white[static_cast<std::size_t>(k)];
            int x = k % side;
            int y = k / side;
            border |= x == 0 || y == 0 || x == side - 1 || y == side - 1;
            const int next[4] = {x > 0 ? k - 1 : -1, x + 1 < side ? k + 1 : -1,
                                 y > 0 ? k - side : -1, y + 1 < side ? k + side : -1};
            for (int q : next) {
                auto uq = static_cast<std::size_t>(q);
                if (q >= 0 && !line[uq] && label[uq] < 0) {
                    label[uq] = id;
                    stack.push_back(q);
                }
            }
        }
        region_size.push_back(pixels);
        a.border_regions += border;
        if (pixels >= size.min_region) {
            ++a.regions;
        } else {
            a.tiny_white += whites;
        }
    }

    check_frame(line, label, region_size, size, a);

    // Line blobs: 8-connected areas of line pixels.
    std::vector<std::uint8_t> seen(count, 0);
    for (std::size_t start = 0; start < count; ++start) {
        if (!line[start] || seen[start]) {
            continue;
        }
        int pixels = 0;
        seen[start] = 1;
        stack.assign(1, static_cast<int>(start));
        while (!stack.empty()) {
            int k = stack.back();
            stack.pop_back();
            ++pixels;
            int x = k % side;
            int y = k / side;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx;
                    int ny = y + dy;
                    auto q = static_cast<std::size_t>(ny) * side + static_cast<std::size_t>(nx);
                    if (nx >= 0 && ny >= 0 && nx < side && ny < side && line[q] && !seen[q]) {
                        seen[q] = 1;
                        stack.push_back(static_cast<int>(q));
                    }
                }
            }
        }
        a.specks += pixels < size.min_speck;
    }

    // Grey far from lines: a grey pixel needs a line pixel within `reach` in x and y. The line
    // mask is widened by `reach` first, along rows and then along columns.
    std::vector<std::uint8_t> rows(count, 0);
    std::vector<std::uint8_t> near(count, 0);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            for (int d = -size.reach; d <= size.reach; ++d) {
                int nx = x + d;
                if (nx >= 0 && nx < side && line[static_cast<std::size_t>(y * side + nx)]) {
                    rows[static_cast<std::size_t>(y * side + x)] = 1;
                    break;
                }
            }
        }
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            for (int d = -size.reach; d <= size.reach; ++d) {
                int ny = y + d;
                if (ny >= 0 && ny < side && rows[static_cast<std::size_t>(ny * side + x)]) {
                    near[static_cast<std::size_t>(y * side + x)] = 1;
                    break;
                }
            }
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        a.stray += p.rgba[k * 4] != 255 && !near[k];
    }
    a.gist = gist_of(p.rgba, side);
    return a;
}

float gist_distance(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        sum += std::abs(a[i] - b[i]);
    }
    return sum / static_cast<float>(std::max<std::size_t>(1, a.size()));
}

// A small drawing kit for the fixtures below: black lines on white paper at 1024.
struct Sketch {
    Picture p;

    Sketch() {
        p.width = k_large.side;
        p.height = k_large.side;
        p.rgba.assign(static_cast<std::size_t>(p.width) * p.height * 4, 255);
    }
    bool framed = false; // drawing is clipped to the inside of the frame, as in a scene

    void ink(int x, int y) {
        int lo = framed ? 56 : 0;
        int hi = framed ? 968 : p.width;
        if (x >= lo && y >= lo && x < hi && y < hi) {
            std::size_t k = (static_cast<std::size_t>(y) * p.width + x) * 4;
            p.rgba[k] = p.rgba[k + 1] = p.rgba[k + 2] = 0;
        }
    }
    // A solid box of ink.
    Sketch& box(int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                ink(x, y);
            }
        }
        return *this;
    }
    // A square frame line like a scene's, 8 pixels wide.
    Sketch& frame() {
        box(56, 56, 968, 64).box(56, 960, 968, 968).box(56, 56, 64, 968).box(960, 56, 968, 968);
        framed = true;
        return *this;
    }
    // The outline of a circle, 8 pixels wide.
    Sketch& ring(int cx, int cy, int r) {
        for (int y = cy - r - 8; y <= cy + r + 8; ++y) {
            for (int x = cx - r - 8; x <= cx + r + 8; ++x) {
                int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d2 <= r * r && d2 >= (r - 8) * (r - 8)) {
                    ink(x, y);
                }
            }
        }
        return *this;
    }
};

TEST(PictureFrame, ShapesCutOrTouchedByTheFrameAreFound) {
    struct Case {
        const char* what;
        Sketch sketch;
        bool scene;
        bool touches;
    };
    Case cases[] = {
        {"a circle on open paper", Sketch().ring(512, 512, 200), false, false},
        {"a circle run off the paper's edge", Sketch().ring(512, 80, 120), false, true},
        {"a scene split into sky and ground", Sketch().frame().box(64, 600, 960, 608), true, false},
        {"sky, ground and a wall from the ground to the top",
         Sketch().frame().box(64, 600, 960, 608).box(500, 64, 508, 600), true, false},
        {"a cloud cut by the top of the frame", Sketch().frame().ring(300, 70, 100), true, true},
        {"a tree cut at a corner", Sketch().frame().ring(950, 950, 150), true, true},
        {"a bush run into the side of the frame", Sketch().frame().ring(100, 500, 64), true, true},
        {"a sun well inside the frame", Sketch().frame().ring(500, 300, 100), true, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Analysis a = analyse(c.sketch.p, k_large);
        ASSERT_EQ(a.error, "");
        EXPECT_EQ(a.scene, c.scene);
        EXPECT_EQ(a.frame_touches > 0, c.touches) << a.frame_spot;
    }
}

// Each file is decoded and analysed once for all the tests below.
class BuiltInPictures : public testing::Test {
protected:
    static const Analysis& large(int n) { return cached(k_large, n); }
    static const Analysis& small(int n) { return cached(k_small, n); }

    static const Analysis& cached(const Size& size, int n) {
        static std::map<std::pair<int, int>, Analysis> cache;
        auto key = std::make_pair(size.side, n);
        auto it = cache.find(key);
        if (it == cache.end()) {
            Picture p = load(std::string(size.folder) + "/" + std::to_string(n));
            it = cache.emplace(key, analyse(p, size)).first;
        }
        return it->second;
    }

    static std::string name(const Size& size, int n) {
        return std::string(size.folder) + "/" + std::to_string(n) + ".png";
    }

    template <typename Check> static void for_every_file(Check&& check) {
        for (int n = 0; n < k_pictures; ++n) {
            for (const Size* size : {&k_large, &k_small}) {
                const Analysis& a = cached(*size, n);
                SCOPED_TRACE(name(*size, n));
                ASSERT_EQ(a.error, "");
                check(a, n);
            }
        }
    }
};

TEST_F(BuiltInPictures, EveryFileHasItsSizeAndIsOpaqueGrey) {
    for_every_file([](const Analysis& a, int) { EXPECT_EQ(a.not_grey, 0); });
}

TEST_F(BuiltInPictures, GreyOnlyLiesAlongTheLines) {
    // White outside the lines: anti-aliasing hugs the lines and nothing else is shaded.
    for_every_file([](const Analysis& a, int) { EXPECT_EQ(a.stray, 0); });
}

TEST_F(BuiltInPictures, EveryRegionIsClosedExceptTheBackground) {
    // A fill from inside any region but the outer background never reaches the edge.
    for_every_file([](const Analysis& a, int) { EXPECT_EQ(a.border_regions, 1); });
}

TEST_F(BuiltInPictures, NoWhiteIsLeftInRegionsTooSmallToTap) {
    // Pockets too small to tap must hold no near-white pixel, or the picture could never be
    // completed; grey pockets inside a line are harmless.
    for_every_file([](const Analysis& a, int) { EXPECT_EQ(a.tiny_white, 0); });
}

TEST_F(BuiltInPictures, NoStraySpecks) {
    for_every_file([](const Analysis& a, int) { EXPECT_EQ(a.specks, 0); });
}

TEST_F(BuiltInPictures, NoShapeTouchesTheFrameUnlessItIsASceneBand) {
    for_every_file([](const Analysis& a, int) { EXPECT_EQ(a.frame_touches, 0) << a.frame_spot; });
}

TEST_F(BuiltInPictures, EveryPictureHasTheRegionsItWasDrawnWith) {
    for (int n = 0; n < k_pictures; ++n) {
        SCOPED_TRACE(name(k_large, n));
        ASSERT_EQ(large(n).error, "");
        EXPECT_EQ(large(n).regions, k_regions[n]);
    }
}

TEST_F(BuiltInPictures, TheSetRunsFromQuickToDetailed) {
    int quick = 0;
    int rich = 0;
    int detailed = 0;
    for (int n = 0; n < k_pictures; ++n) {
        quick += k_regions[n] <= 40;
        rich += k_regions[n] >= 150 && k_regions[n] <= 400;
        detailed += k_regions[n] >= 250;
    }
    // Quick pictures for children, and a good range of dense ones for adult colourists.
    EXPECT_GE(quick, 3);
    EXPECT_GE(rich, 8);
    EXPECT_GE(detailed, 2);
}

TEST_F(BuiltInPictures, SmallVersionIsTheSamePictureWithTheSameRegions) {
    for (int n = 0; n < k_pictures; ++n) {
        SCOPED_TRACE(name(k_small, n));
        const Analysis& big = large(n);
        const Analysis& little = small(n);
        ASSERT_EQ(big.error, "");
        ASSERT_EQ(little.error, "");
        // Lines meeting at a slant may close or open a sliver at one size only; beyond a few
        // such, the small version would be a different picture to colour.
        EXPECT_LE(std::abs(little.regions - k_regions[n]), std::max(3, k_regions[n] / 25));
        // The same drawing: closer to its own large version than to any other picture.
        float own = gist_distance(little.gist, big.gist);
        for (int m = 0; m < k_pictures; ++m) {
            if (m != n) {
                EXPECT_LT(own, gist_distance(little.gist, large(m).gist)) << "picture " << m;
            }
        }
    }
}

TEST_F(BuiltInPictures, LibraryThumbnailShowsItsOwnPicture) {
    for (int n = 0; n < k_pictures; ++n) {
        std::string path = "LibraryImages/" + std::to_string(n);
        SCOPED_TRACE(path);
        Picture thumb = load(path);
        ASSERT_EQ(thumb.error, "");
        ASSERT_EQ(thumb.width, k_thumb_side);
        ASSERT_EQ(thumb.height, k_thumb_side);
        bool opaque = true;
        for (std::size_t k = 3; k < thumb.rgba.size(); k += 4) {
            opaque &= thumb.rgba[k] == 255;
        }
        EXPECT_TRUE(opaque);
        ASSERT_EQ(large(n).error, "");
        std::vector<float> gist = gist_of(thumb.rgba, k_thumb_side);
        float own = gist_distance(gist, large(n).gist);
        for (int m = 0; m < k_pictures; ++m) {
            if (m != n) {
                EXPECT_LT(own, gist_distance(gist, large(m).gist)) << "picture " << m;
            }
        }
    }
}

} // namespace
