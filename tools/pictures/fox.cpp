/*
 * Paints a sitting fox with a butterfly beside it. The fox is symmetric about x = k_cx: some
 * outlines are given as a right half and mirrored, other parts are drawn twice in a loop over the
 * two sides, and only the tail breaks the symmetry. Drawing runs from the tail through body,
 * haunches and legs to the ears and head, so that joints end up under the part in front.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

namespace {

// Half of the 1024-unit picture width. Half outlines begin and end on this line, so that their two
// sides meet there.
constexpr double k_cx = 512;

void tail(Canvas& c) {
    Path t = spline(std::vector<Vec>{{600, 866},
                                     {770, 858},
                                     {892, 770},
                                     {944, 630},
                                     {916, 500},
                                     {846, 430},
                                     {826, 520},
                                     {820, 640},
                                     {770, 740},
                                     {676, 790},
                                     {600, 800}},
                    true);
    c.shape(t, k_bold);
    c.push_clip(t);
    // The zigzag runs from x = 780 to 960, beyond both sides of the tail at this height. The clip
    // trims it to a line that parts the tip from the rest with no gap at the edges.
    const Vec tip[] = {{780, 560}, {828, 590}, {850, 560}, {884, 600}, {908, 566}, {960, 600}};
    c.ink(polyline(tip, false), k_main);
    c.pop_clip();
    c.ink(t, k_bold);
}

// `x` is the centre line, and the heights are fixed. The foot is widest at 42 to each side, so the
// two legs at 468 and 556 leave 4 units between their feet.
void leg(Canvas& c, double x) {
    Path l = spline(std::vector<Vec>{{x - 32, 620},
                                     {x + 32, 620},
                                     {x + 32, 800},
                                     {x + 42, 850},
                                     {x + 30, 880},
                                     {x - 30, 880},
                                     {x - 42, 850},
                                     {x - 32, 800}},
                    true, 0.7);
    c.shape(l, k_main);
    // Dark socks below a wavy line.
    c.push_clip(l);
    c.ink(bow({x - 60, 790}, {x + 60, 790}, -12), k_inner);
    c.pop_clip();
    c.ink(l, k_main);
    c.ink(bow({x - 12, 880}, {x - 12, 856}, 0), k_fine);
    c.ink(bow({x + 12, 880}, {x + 12, 856}, 0), k_fine);
}

void butterfly(Canvas& c, Vec at, double s, double tilt) {
    c.push(Affine::place({0, 0}, at, s, tilt));
    for (double side : {-1.0, 1.0}) {
        // The mirror is pushed inside the placement, so it flips about the butterfly's own middle
        // before the tilt and move apply. The right side pushes an identity transform, which lets
        // one pop serve both sides.
        c.push(side < 0 ? Affine::mirror_x(0) : Affine{});
        c.shape(petal({2, -4}, {58, -46}, 56, 0.55, 1.0), k_inner);
        c.shape(petal({2, 4}, {40, 40}, 40, 0.55, 1.0), k_inner);
        c.shape(circle({34, -30}, 9), k_fine);
        c.pop();
    }
    c.shape(ellipse({0, 0}, 7, 30), k_inner);
    c.ink(bow({-3, -28}, {-18, -60}, 4), k_fine);
    c.ink(bow({3, -28}, {18, -60}, -4), k_fine);
    c.pop();
}

} // namespace

void draw_fox(Canvas& c) {
    Rng rng(7);
    // Ground and grass.
    const Vec hill[] = {{70, 874}, {300, 856}, {700, 858}, {954, 870}};
    c.shape(ground_strip(hill, 950), k_main);
    grass(c, 90, 120, 866, 50, rng);
    grass(c, 200, 260, 866, 50, rng);
    grass(c, 780, 840, 866, 50, rng);
    grass(c, 900, 930, 866, 50, rng);
    daisy(c, {150, 800}, 44, 8, 0.2);
    daisy(c, {890, 820}, 36, 7, 0.5);

    tail(c);
    Path body = mirrored(
        {{k_cx, 430}, {592, 450}, {650, 540}, {682, 660}, {690, 780}, {664, 856}, {k_cx, 874}},
        k_cx);
    c.shape(body, k_bold);
    Path bib = mirrored(
        {{k_cx, 440}, {576, 470}, {604, 540}, {578, 596}, {596, 640}, {548, 690}, {k_cx, 704}},
        k_cx);
    c.shape(bib, k_main);
    for (double side : {-1.0, 1.0}) {
        // The points describe the right haunch. For the left one x becomes 1024 - x, so 590 lands
        // on 434.
        c.push(side < 0 ? Affine::mirror_x(k_cx) : Affine{});
        Path haunch = spline(
            std::vector<Vec>{
                {590, 680}, {660, 720}, {684, 800}, {660, 862}, {600, 880}, {566, 820}},
            true);
        c.shape(haunch, k_main);
        c.pop();
    }
    leg(c, k_cx - 44);
    leg(c, k_cx + 44);

    // Ears, then the head over their bases.
    for (double side : {-1.0, 1.0}) {
        const Vec ear[] = {
            {k_cx + side * 62, 236}, {k_cx + side * 190, 90}, {k_cx + side * 178, 300}};
        c.shape(rounded(ear, 22), k_bold);
        const Vec inner[] = {
            {k_cx + side * 96, 244}, {k_cx + side * 176, 146}, {k_cx + side * 166, 276}};
        c.shape(rounded(inner, 14), k_inner);
    }
    Path head = mirrored({{k_cx, 196},
                          {572, 200},
                          {636, 232},
                          {676, 290},
                          {700, 356},
                          {752, 402},
                          {690, 414},
                          {716, 452},
                          {648, 462},
                          {590, 500},
                          {540, 540},
                          {k_cx, 552}},
                         k_cx);
    c.shape(head, k_bold);
    // The pale muzzle and cheeks.
    c.push_clip(head);
    // Only the upper edge of this outline is meant to show. Its sides reach x = 770 and its base y
    // = 600, both outside the head, so the clip removes them and leaves a line across the face
    // from cheek to cheek.
    c.ink(
        mirrored(
            {{k_cx, 452}, {546, 424}, {596, 398}, {670, 390}, {770, 404}, {770, 600}, {k_cx, 600}},
            k_cx),
        k_inner);
    c.pop_clip();
    c.ink(head, k_bold);
    for (double side : {-1.0, 1.0}) {
        c.push(side < 0 ? Affine::mirror_x(k_cx) : Affine{});
        Vec e{k_cx + 72, 348};
        c.shape(leaf(e + Vec{-36, 8}, e + Vec{40, -10}, 58), k_main);
        // Since the whole eye is drawn under the mirror, the small disc's shift of -3 leans toward
        // the nose on both sides.
        c.fill(circle(e + Vec{2, 0}, 19), 0.0);
        c.fill(circle(e + Vec{-3, -5}, 8));
        c.pop();
    }
    const Vec nose[] = {{k_cx - 28, 510}, {k_cx + 28, 510}, {k_cx, 546}};
    c.fill(rounded(nose, 12), 0.0);

    butterfly(c, {200, 300}, 1.3, deg(-18));
}

} // namespace pictures
