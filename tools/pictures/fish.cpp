/*
 * Paints a large fish above a sea floor. The fins are drawn whole and then partly covered by the
 * body, so their rays can start from a root inside the body. Scales follow, held behind a curved
 * edge, and the face and side fin go on top of them.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

namespace {

// Only inks, so the caller has to draw the fin's shape first. Tips should lie beyond the fin's
// edge, so that the clip ends the rays there; a tip inside the fin would leave its ray short. The
// outline is inked again over the ray ends.
void fin_rays(Canvas& c, const Path& fin, Vec root, std::vector<Vec> tips) {
    c.push_clip(fin);
    for (Vec t : tips) {
        c.ink(bow(root, t, 0), k_fine);
    }
    c.pop_clip();
    c.ink(fin, k_main);
}

void small_fish(Canvas& c, Vec at, double s) {
    c.push(Affine::place({0, 0}, at, s));
    const Vec tail[] = {{40, 0}, {80, -30}, {80, 30}};
    // Dividing by `s` cancels the scale pushed above, so a fish of any size keeps the same line
    // width; `s` must not be zero.
    c.shape(rounded(tail, 6), k_inner / s);
    c.shape(ellipse({0, 0}, 56, 30), k_inner / s);
    c.dot({-30, -6}, 6);
    c.pop();
}

} // namespace

void draw_fish(Canvas& c) {
    // The sea floor with seaweed, shells and bubbles.
    Path sand = mound(40, 984, 900, 984);
    seaweed(c, {160, 910}, 420, 56, 40);
    seaweed(c, {240, 920}, 300, 46, -30);
    seaweed(c, {880, 910}, 380, 54, -36);
    // Drawn after the seaweed so that the sand covers the roots.
    c.shape(sand, k_main);
    shell(c, {330, 940}, 40);
    starfish(c, {700, 930}, 46, 0.3);
    for (Vec b : std::vector<Vec>{
             {250, 300}, {210, 230}, {260, 160}, {800, 200}, {850, 140}, {740, 110}, {160, 120}}) {
        // The test is strict, so the bubble at y = 200 gets the smaller radius of 18, as do those
        // at 230 and 300.
        bubble(c, b, b.y < 200 ? 24 : 18);
    }
    small_fish(c, {780, 760}, 0.9);

    // Fins behind the body, then the body with its stripes.
    Path dorsal =
        spline(std::vector<Vec>{{390, 380}, {460, 230}, {560, 160}, {620, 220}, {660, 410}}, true);
    c.shape(dorsal, k_main);
    fin_rays(c, dorsal, {520, 420},
             {{400, 210}, {460, 160}, {520, 120}, {580, 120}, {640, 160}, {690, 240}});
    Path anal =
        spline(std::vector<Vec>{{420, 620}, {500, 760}, {590, 820}, {630, 760}, {650, 600}}, true);
    c.shape(anal, k_main);
    fin_rays(c, anal, {540, 580}, {{440, 800}, {500, 860}, {570, 890}, {640, 850}});
    Path tail = spline(
        std::vector<Vec>{{690, 500}, {860, 350}, {900, 420}, {870, 500}, {900, 580}, {860, 650}},
        true);
    c.shape(tail, k_main);
    fin_rays(c, tail, {690, 500},
             {{900, 320}, {950, 400}, {970, 470}, {970, 530}, {950, 600}, {900, 680}});

    Path body = spline(std::vector<Vec>{{236, 500},
                                        {300, 416},
                                        {400, 360},
                                        {520, 350},
                                        {640, 400},
                                        {712, 470},
                                        {712, 530},
                                        {640, 600},
                                        {520, 650},
                                        {400, 640},
                                        {300, 584}},
                       true);
    c.shape(body, k_bold);
    // Scales from behind the gill to the tail, edged by a line that closes the first column.
    c.push_clip(body);
    Path edge = bow({386, 320}, {390, 680}, -24);
    // `edge` stays open so that it can be inked as one line, while the copy is closed round to x =
    // 760, past the fish's right side, to bound the scales. The clip on the body trims the rest.
    Path scaled = edge;
    scaled.line({760, 680}).line({760, 320}).close();
    scales(c, scaled, {386, 340}, {720, 660}, 36, 24);
    c.ink(edge, k_inner);
    c.pop_clip();
    c.ink(body, k_bold);
    // Face: eye, gill and mouth; a little side fin.
    c.shape(circle({320, 470}, 30), k_main);
    c.fill(circle({324, 470}, 18), 0.0);
    c.fill(circle({319, 464}, 8));
    c.ink(bow({360, 410}, {364, 590}, -26), k_inner);
    c.ink(bow({244, 512}, {280, 530}, 6), k_inner);
    Path side_fin = leaf({420, 520}, {500, 580}, 40, 0.1);
    c.shape(side_fin, k_inner);
}

} // namespace pictures
