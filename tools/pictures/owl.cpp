/*
 * Draws the owl in layers, each over the last: sky, branch, wings, body, belly, face and finally
 * the feet, which must come after both body and branch to lie over them. Symmetry about `cx` is
 * made in two ways: wings and eyes are drawn with right-hand coordinates under a mirroring
 * transform, while the feet compute their position from `side`. Inside a mirrored block, anything
 * that should not flip has to be corrected by hand.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

void draw_owl(Canvas& c) {
    const double cx = 512;
    // Night sky: a crescent moon and a few stars.
    c.shape(crescent({190, 190}, 96, 70, deg(-30)), k_main);
    c.shape(star({840, 150}, 44, 5, 0.48, deg(8)), k_inner);
    c.shape(star({760, 260}, 26, 5, 0.48, deg(-10)), k_inner);
    c.shape(star({330, 110}, 24, 5, 0.48, deg(14)), k_inner);

    // The branch, with leaves and a little twig.
    const Vec twig[] = {{790, 800}, {870, 700}, {930, 670}};
    // The twig and leaves come before the bough so that it covers their roots.
    c.shape(tube(twig, 26, 12), k_main);
    veined_leaf(c, {930, 670}, {964, 590}, 60, -0.1);
    veined_leaf(c, {870, 704}, {840, 610}, 58, 0.12);
    veined_leaf(c, {140, 800}, {60, 710}, 64, 0.1);
    veined_leaf(c, {200, 812}, {150, 930}, 60, -0.12);
    const Vec branch[] = {{84, 815}, {280, 796}, {620, 806}, {950, 776}};
    Path bough = tube(branch, 64, 44);
    c.shape(bough, k_bold);
    c.push_clip(bough);
    const Vec bark1[] = {{80, 812}, {180, 800}, {260, 808}};
    const Vec bark2[] = {{700, 790}, {800, 786}, {880, 776}};
    c.ink(spline(bark1, false), k_fine);
    c.ink(spline(bark2, false), k_fine);
    c.pop_clip();

    // Wings behind the body.
    for (double side : {-1.0, 1.0}) {
        c.push(side < 0 ? Affine::mirror_x(cx) : Affine{});
        Path wing = spline(std::vector<Vec>{{640, 420},
                                            {712, 450},
                                            {752, 560},
                                            {748, 680},
                                            {716, 780},
                                            {680, 812},
                                            {660, 720},
                                            {632, 560}},
                           true);
        c.shape(wing, k_bold);
        c.push_clip(wing);
        for (int i = 0; i < 3; ++i) {
            double y = 600 + i * 62.0;
            // The strokes end at x 770, beyond the wing's outermost point at 752, so that the clip
            // finishes them at its edge.
            c.ink(bow({640, y}, {770, y + 30}, 22), k_inner);
        }
        c.pop_clip();
        c.pop();
    }

    // Body with ear tufts.
    Path body = mirrored({{cx, 292},
                          {560, 286},
                          {612, 206},
                          {640, 296},
                          {700, 368},
                          {722, 470},
                          {720, 600},
                          {690, 720},
                          {630, 800},
                          {cx, 822}},
                         cx);
    c.shape(body, k_bold);

    // Belly with rows of feathers.
    Path belly = ellipse({cx, 650}, 142, 160);
    c.shape(belly, k_main);
    scales(c, belly, {370, 530}, {660, 800}, 48, 38, k_fine);
    c.ink(belly, k_main);

    // Facial disc, eyes and beak.
    std::vector<Path> disc{circle({438, 420}, 100), circle({586, 420}, 100)};
    union_shape(c, disc, k_main);
    for (double side : {-1.0, 1.0}) {
        c.push(side < 0 ? Affine::mirror_x(cx) : Affine{});
        Vec e{cx + 74, 420};
        c.shape(circle(e, 64), k_main);
        c.shape(circle(e, 40), k_inner);
        c.fill(circle(e, 22), 0.0);
        // Multiplying by `side` undoes the mirroring, so the glint sits on the left of both eyes.
        // The right one is at 586 - 8 = 578; the left one is placed at 594 and mirrored to 430,
        // which is 8 left of its eye at 438.
        c.fill(circle(e + Vec{-8 * side, -9}, 8));
        // Feather strokes round the outer edge of the disc.
        for (int i = 0; i < 4; ++i) {
            // Gives -30, -2, 26 and 54 degrees, on the side away from the beak. The strokes span
            // radii 76 to 93, between the eye ring at 64 and the disc edge at 100.
            double a = deg(-30 + i * 28);
            c.ink(bow(e + polar(a, 76), e + polar(a, 93), 0), k_fine);
        }
        c.pop();
    }
    const Vec beak[] = {{cx, 448}, {cx + 24, 476}, {cx, 528}, {cx - 24, 476}};
    c.shape(rounded(beak, 10), k_main);
    // Brow feathers on the forehead.
    for (int i = -1; i <= 1; ++i) {
        Vec at{cx + i * 36.0, 318 + std::abs(i) * 6.0};
        const Vec v[] = {at + Vec{-12, -8}, at, at + Vec{12, -8}};
        c.ink(polyline(v, false), k_fine);
    }

    // Feet gripping the branch.
    for (double side : {-1.0, 1.0}) {
        double x = cx + side * 60;
        // The middle toe comes last to lie over its neighbours: the toes are 30 wide but only 17
        // apart.
        for (int t : {-1, 1, 0}) {
            Vec base{x + t * 17.0, 772};
            c.shape(petal(base, base + Vec{t * 10.0, 66}, 30, 0.62, 0.9), k_main);
        }
    }
}

} // namespace pictures
