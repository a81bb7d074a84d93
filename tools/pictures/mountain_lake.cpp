/*
 * Paints the lake scene from back to front, so the order of the calls is the depth order: sky,
 * mountains, hills, water, pines, then the near bank. Each layer hides the lower edge of the one
 * behind it, which is why the outlines can simply run on past the visible part. The whole scene is
 * drawn inside a clip to the frame, and the frame's own outline is inked only after that clip is
 * popped, so that nothing covers or cuts it.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

namespace {

// Inks an open zigzag whose offsets from `peak` grow with `size`. The ends reach out past the
// slopes: size 60 at (460, 270) starts at (328, 348), where the mountainside is only at about y
// 410. The caller must therefore clip to the mountains first.
void snow_cap(Canvas& c, Vec peak, double size) {
    const Vec cap[] = {peak + Vec{-size * 2.2, size * 1.3}, peak + Vec{-size * 0.5, size * 0.8},
                       peak + Vec{-size * 0.1, size * 1.15}, peak + Vec{size * 0.4, size * 0.85},
                       peak + Vec{size * 2.2, size * 1.4}};
    c.ink(rounded(cap, 8, false), k_inner);
}

} // namespace

void draw_mountain_lake(Canvas& c) {
    Path frame = scene_frame();
    c.push_clip(frame);
    c.shape(circle({700, 250}, 70), k_main);
    cloud(c, {120, 230}, 230, 84);
    cloud(c, {560, 170}, 150, 54);
    bird(c, {380, 250}, 56);
    bird(c, {450, 206}, 40);
    bird(c, {860, 170}, 46);

    // Far mountains with snow on the three high peaks.
    const Vec ridge[] = {{20, 560},  {190, 340}, {300, 440},  {460, 270},  {610, 420},
                         {770, 320}, {900, 440}, {1004, 380}, {1004, 640}, {20, 640}};
    // The flat base at y 640 is meant to vanish behind the hills, whose crest points lie at y 620
    // or higher on the page.
    Path mountains = rounded(ridge, 12);
    c.shape(mountains, k_main);
    c.push_clip(mountains);
    // These peaks repeat points of `ridge`, so a summit that moves has to be changed in both
    // places.
    snow_cap(c, {460, 270}, 60);
    snow_cap(c, {770, 320}, 52);
    snow_cap(c, {190, 340}, 50);
    c.pop_clip();
    c.ink(mountains, k_main);
    // Nearer hills.
    Path hills = spline(std::vector<Vec>{{0, 620},
                                         {200, 540},
                                         {420, 610},
                                         {640, 560},
                                         {860, 520},
                                         {1024, 470},
                                         {1024, 700},
                                         {0, 700}},
                        true);
    c.shape(hills, k_main);

    // The lake with ripples.
    Path lake = rounded_rect({0, 660}, {1024, 900}, 0);
    c.shape(lake, k_main);
    for (Vec r : std::vector<Vec>{{440, 700}, {560, 730}, {780, 700}, {860, 760}, {380, 760}}) {
        c.ink(bow(r, r + Vec{90, 0}, 4), k_fine);
    }
    sailboat(c, {640, 770}, 0.8);

    // Pines on the far shore, then the near bank with rocks and flowers.
    pine(c, {250, 810}, 330, 180, 4);
    pine(c, {370, 816}, 250, 150, 3);
    Path bank = spline(
        std::vector<Vec>{
            {0, 820}, {260, 790}, {520, 840}, {800, 800}, {1024, 830}, {1024, 1024}, {0, 1024}},
        true);
    c.shape(bank, k_main);
    c.shape(
        spline(std::vector<Vec>{{700, 900}, {730, 850}, {800, 840}, {850, 880}, {840, 910}}, true),
        k_main);
    c.shape(spline(std::vector<Vec>{{830, 910}, {860, 870}, {920, 876}, {940, 914}}, true), k_main);
    Rng rng(3);
    grass(c, 90, 300, 930, 40, rng);
    daisy(c, {200, 880}, 36, 7, 0.1);
    daisy(c, {380, 900}, 30, 7, 0.5);
    daisy(c, {560, 910}, 34, 7, 0.3);
    c.pop_clip();
    c.ink(frame, k_bold);
}

} // namespace pictures
