/*
 * Paints a whale scene from back to front, so that each new shape covers part of what is already
 * there: sky and spout first, then the flukes, the body and its face, and last the sea. Everything
 * is clipped to the scene frame, which lets shapes run past its edges.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

void draw_whale(Canvas& c) {
    Path frame = scene_frame();
    c.push_clip(frame);
    // A rainbow over the sea, a sun and clouds.
    for (double r : {300.0, 260.0, 220.0}) {
        c.ink(arc({620, 500}, r, deg(180), deg(360)), k_main);
    }
    sun(c, {860, 160}, 46);
    cloud(c, {90, 210}, 190, 70);
    cloud(c, {470, 160}, 150, 54);

    // A spout of water from the blowhole.
    for (int i = -1; i <= 1; ++i) {
        Vec base{330, 404};
        // The three jets leave one base at -124, -90 and -56 degrees. As y grows downwards, -90
        // points straight up.
        Vec tip = base + polar(deg(-90 + i * 34), 150);
        c.shape(petal(base, tip, 46, 0.7, 1.0), k_main);
    }
    c.shape(circle({226, 276}, 18), k_inner);
    c.shape(circle({440, 262}, 16), k_inner);

    // Tail flukes, then the body with its pale belly.
    Path fluke = spline(
        std::vector<Vec>{
            {740, 640}, {810, 500}, {890, 410}, {920, 480}, {870, 540}, {950, 550}, {890, 620}},
        true);
    c.shape(fluke, k_bold);
    Path body = spline(std::vector<Vec>{{140, 620},
                                        {190, 490},
                                        {320, 420},
                                        {510, 430},
                                        {670, 500},
                                        {790, 600},
                                        {700, 690},
                                        {500, 740},
                                        {290, 750},
                                        {170, 700}},
                       true);
    c.shape(body, k_bold);
    c.push_clip(body);
    // The belly is drawn wider and deeper than the body, and the body clip trims it to the whale's
    // outline.
    Path belly = spline(
        std::vector<Vec>{{130, 610}, {300, 650}, {520, 640}, {780, 600}, {780, 800}, {130, 800}},
        true);
    c.shape(belly, k_main);
    c.ink(bow({150, 686}, {700, 650}, 14), k_inner);
    c.pop_clip();
    // Filling the belly painted over the inner part of the body's line, so the outline is inked
    // again.
    c.ink(body, k_bold);
    c.fill(ellipse({250, 566}, 15, 19), 0.0);
    c.ink(arc({250, 566}, 34, deg(200), deg(250)), k_fine);
    c.ink(bow({160, 630}, {270, 644}, 14), k_inner);
    c.shape(circle({320, 610}, 22), k_fine);
    c.shape(leaf({440, 650}, {570, 712}, 62, -0.14), k_main);

    // The sea, lapping at the whale.
    Path sea;
    sea.move({0, 740});
    // Seven waves of 150 reach x = 1050, just past the right edge at 1024.
    for (int i = 0; i < 7; ++i) {
        double x = i * 150.0;
        sea.curve({x + 40, 700}, {x + 110, 700}, {x + 150, 740});
    }
    sea.line({1024, 1024}).line({0, 1024}).close();
    c.shape(sea, k_main);
    wave_line(c, -20, 1044, 830, 12, 130, k_inner);
    wave_line(c, -20, 1044, 910, 10, 110, k_inner, 1.0);
    c.pop_clip();
    // Inked after the clip is gone, so the border keeps its full width.
    c.ink(frame, k_bold);
}

} // namespace pictures
