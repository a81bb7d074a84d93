/*
 * Draws a butterfly over a strip of meadow, working from back to front: ground, grass and flowers,
 * then the wings, then the body. One set of wings is laid out in absolute coordinates on the
 * right; it is drawn as it stands and then again under a mirroring transform. The body has to
 * follow both sets because it covers the middle, where they meet.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

namespace {

// Both the mirror axis and the middle of the body. A wing point at x = 928 is mirrored to 2 * 512
// - 928 = 96, so moving the axis shifts the left wings by twice as much and leaves the right ones
// in place.
constexpr double k_cx = 512;

// The right-hand wings; the left ones are their mirror image.
void wings(Canvas& c) {
    // The veins of the upper panel fan out from here. They start and end outside the panel, so the
    // clip trims them right at its edge.
    const Vec joint{522, 446};
    Path upper = spline(std::vector<Vec>{{524, 420},
                                         {590, 300},
                                         {700, 196},
                                         {836, 150},
                                         {928, 196},
                                         {920, 320},
                                         {858, 420},
                                         {720, 480},
                                         {540, 474}},
                        true);
    c.shape(upper, k_bold);
    Path panel = spline(std::vector<Vec>{{590, 360},
                                         {680, 266},
                                         {820, 222},
                                         {872, 254},
                                         {864, 330},
                                         {806, 398},
                                         {700, 436},
                                         {596, 440}},
                        true);
    c.shape(panel, k_main);
    c.push_clip(panel);
    for (Vec to : std::vector<Vec>{{780, 170}, {900, 250}, {920, 390}}) {
        c.ink(bow(joint, to, 14), k_inner);
    }
    c.pop_clip();
    // Inked again once the clip is gone, over the trimmed ends of the veins; inside the clip the
    // outer half of this line would be lost.
    c.ink(panel, k_main);
    // Spots round the border.
    for (Vec spot :
         std::vector<Vec>{{890, 210}, {806, 180}, {900, 320}, {836, 420}, {720, 214}, {748, 460}}) {
        c.shape(circle(spot, 15), k_inner);
    }

    Path lower = spline(std::vector<Vec>{{526, 466},
                                         {680, 506},
                                         {800, 570},
                                         {840, 680},
                                         {800, 770},
                                         {812, 866},
                                         {746, 806},
                                         {640, 806},
                                         {578, 720},
                                         {526, 570}},
                        true);
    c.shape(lower, k_bold);
    Path low_panel = spline(std::vector<Vec>{{580, 546},
                                             {680, 548},
                                             {770, 604},
                                             {786, 690},
                                             {740, 752},
                                             {656, 760},
                                             {600, 700},
                                             {568, 610}},
                            true);
    c.shape(low_panel, k_main);
    c.push_clip(low_panel);
    for (Vec to : std::vector<Vec>{{800, 560}, {660, 800}}) {
        c.ink(bow({530, 510}, to, -10), k_inner);
    }
    c.pop_clip();
    c.ink(low_panel, k_main);
    c.shape(circle({702, 660}, 38), k_main);
    c.shape(circle({702, 660}, 18), k_inner);
    c.shape(circle({786, 806}, 13), k_inner);
    c.shape(circle({820, 610}, 12), k_inner);
}

// The daisy goes on last to cover the top of the stem, which starts at its centre. For {150, 770}
// with a lean of -20 the stem ends at {130, 960}, below the ground line.
void flower(Canvas& c, Vec at, double r, double stem_lean) {
    const Vec stem[] = {at, at + Vec{stem_lean * 0.5, 90}, at + Vec{stem_lean, 190}};
    c.ink(spline(stem, false), k_main);
    veined_leaf(c, at + Vec{stem_lean * 0.6, 120}, at + Vec{stem_lean * 0.6 + 70, 70}, 40, 0.1);
    daisy(c, at, r, 9, 0.3);
}

} // namespace

void draw_butterfly(Canvas& c) {
    // A strip of meadow the flowers grow from.
    const Vec ground[] = {{70, 940}, {300, 930}, {720, 934}, {954, 942}};
    c.shape(ground_strip(ground, 984), k_main);
    Rng rng(3);
    grass(c, 250, 420, 936, 30, rng);
    grass(c, 600, 770, 936, 30, rng);
    flower(c, {150, 770}, 62, -20);
    flower(c, {880, 780}, 52, 24);
    wings(c);
    // Outlines and clips both pass through this transform. Line weights are worked out after it,
    // so the left wings also get their heavier lines at the lower right.
    c.push(Affine::mirror_x(k_cx));
    wings(c);
    c.pop();

    // Body: abdomen, thorax, head and antennae.
    Path abdomen = petal({k_cx, 470}, {k_cx, 720}, 44, 0.3, 0.8);
    c.shape(abdomen, k_main);
    c.push_clip(abdomen);
    for (int i = 0; i < 5; ++i) {
        double y = 520 + i * 38.0;
        c.ink(bow({k_cx - 40, y}, {k_cx + 40, y}, -8), k_fine);
    }
    c.pop_clip();
    c.ink(abdomen, k_main);
    c.shape(ellipse({k_cx, 430}, 26, 56), k_main);
    c.shape(circle({k_cx, 362}, 30), k_main);
    for (double side : {-1.0, 1.0}) {
        // The feeler starts about 29 units from the centre of the head, just inside its radius of
        // 30, so the two join.
        const Vec feeler[] = {
            {k_cx + side * 12, 336}, {k_cx + side * 40, 260}, {k_cx + side * 86, 226}};
        c.ink(spline(feeler, false), k_inner, 0.4);
        c.shape(circle({k_cx + side * 96, 214}, 14), k_inner);
    }
}

} // namespace pictures
