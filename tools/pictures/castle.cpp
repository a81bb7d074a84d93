/*
 * Draws a castle on its hill from back to front: each white-filled shape hides what was painted
 * before it, so the order of the calls decides what overlaps what. Stonework follows one pattern:
 * draw the shape, clip to it, rule courses and joints that run past its edges, drop the clip, then
 * ink the outline again over their ends. One helper draws a whole tower and another builds the
 * toothed top of a wall, which has to be drawn before the wall it stands on.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

#include <algorithm>
#include <vector>

namespace pictures {

namespace {

// A round tower with a cone roof, a flag and a window.
void tower(Canvas& c, double x, double top, double bottom, double half) {
    Path body = rounded_rect({x - half, top}, {x + half, bottom}, 4);
    c.shape(body, k_main);
    c.push_clip(body);
    int row = 0;
    // With top 330 and bottom 620 the courses fall at 380, 426, 472, 518, 564 and 610. Even rows
    // get one joint at the centre, odd rows two.
    for (double y = top + 50; y < bottom; y += 46, ++row) {
        c.ink(bow({x - half - 10, y}, {x + half + 10, y}, -6), k_fine, 0.3);
        // Staggered joints below each course line.
        double next = std::min(y + 46, bottom);
        const double joints[] = {x - half * 0.5, x + half * 0.5};
        for (double jx :
             row % 2 == 0 ? std::vector<double>{x} : std::vector<double>(joints, joints + 2)) {
            // The last joint is cut at the tower's foot: from the course at 610 it ends at 620,
            // not 656.
            c.ink(bow({jx, y - 10}, {jx, next}, 0), k_fine, 0.3);
        }
    }
    c.pop_clip();
    c.ink(body, k_main);
    // Roof and flag.
    const Vec pole[] = {{x, top - half * 1.7}, {x, top - half * 1.7 - 60}};
    // The pole starts 1.7 half-widths above the top, just under the roof's tip at 1.75, so the
    // roof painted later hides its foot.
    c.ink(polyline(pole, false), k_inner);
    const Vec flag[] = {{x + 2, top - half * 1.7 - 60},
                        {x + 56, top - half * 1.7 - 46},
                        {x + 2, top - half * 1.7 - 30}};
    c.shape(rounded(flag, 4), k_inner);
    Path roof;
    // The eaves stand out 14 units on each side and sit 4 below the body's top, so the roof's fill
    // covers that edge.
    roof.move({x - half - 14, top + 4});
    roof.curve({x - half * 0.6, top - half * 0.6}, {x - 8, top - half * 1.4},
               {x, top - half * 1.75});
    roof.curve({x + 8, top - half * 1.4}, {x + half * 0.6, top - half * 0.6},
               {x + half + 14, top + 4});
    roof.close();
    c.shape(roof, k_main);
    // Two bands of slates across the roof.
    c.push_clip(roof);
    for (double f : {0.3, 0.62}) {
        double y = top + 4 - half * 1.75 * f;
        c.ink(bow({x - half - 20, y + 10}, {x + half + 20, y + 10}, -10), k_fine, 0.3);
    }
    c.pop_clip();
    c.ink(roof, k_main);
    Path win;
    double wy = top + 70;
    win.move({x - 14, wy + 50})
        .line({x - 14, wy + 14})
        .curve({x - 14, wy - 4}, {x + 14, wy - 4}, {x + 14, wy + 14});
    win.line({x + 14, wy + 50}).close();
    c.shape(win, k_inner);
}

// Battlements along the top of a wall from x0 to x1.
Path battlements(double x0, double x1, double y, int n) {
    std::vector<Vec> pts{{x0, y + 40}};
    // The n teeth and n - 1 gaps share the width equally: 412 to 618 with n = 5 gives nine steps
    // of about 22.9 units. Even steps stand at y, odd ones 22 lower.
    double w = (x1 - x0) / (n * 2 - 1);
    for (int i = 0; i < n * 2 - 1; ++i) {
        double xa = x0 + i * w;
        double yy = i % 2 == 0 ? y : y + 22;
        pts.push_back({xa, yy});
        pts.push_back({xa + w, yy});
    }
    pts.push_back({x1, y + 40});
    return polyline(pts, true);
}

} // namespace

void draw_castle(Canvas& c) {
    cloud(c, {80, 170}, 220, 80);
    cloud(c, {740, 120}, 200, 70);
    bird(c, {380, 130}, 50);
    bird(c, {460, 170}, 36);

    // The hill.
    Path hill;
    hill.move({60, 930}).curve({60, 850}, {300, 780}, {512, 780});
    hill.curve({724, 780}, {964, 850}, {964, 930}).curve({964, 960}, {940, 962}, {900, 962});
    hill.line({124, 962}).curve({84, 962}, {60, 960}, {60, 930}).close();
    c.shape(hill, k_main);
    const Vec road[] = {{512, 800}, {470, 870}, {540, 960}};
    c.ink(spline(road, false), k_inner);
    const Vec road2[] = {{590, 800}, {560, 870}, {660, 960}};
    c.ink(spline(road2, false), k_inner);

    // Back towers, the keep and the front wall.
    tower(c, 380, 330, 620, 54);
    tower(c, 650, 300, 620, 54);
    // The two towers reach in to x = 434 and x = 596, so the keep covers their inner edges and
    // must be drawn after them.
    Path keep = rounded_rect({420, 260}, {610, 620}, 4);
    c.shape(battlements(412, 618, 226, 5), k_main);
    c.shape(keep, k_main);
    c.push_clip(keep);
    for (double y = 300; y < 620; y += 44) {
        // Odd rows shift by half the 64-unit spacing: joints at 468 and 532, then at 500 and 564.
        double shift = static_cast<int>((y - 300) / 44) % 2 == 0 ? 0 : 32;
        c.ink(bow({400, y}, {640, y}, 0), k_fine, 0.3);
        // Joints keep clear of the towers on either side, so no brick is cut to a sliver.
        for (double x = 468 + shift; x < 572; x += 64) {
            c.ink(bow({x, y}, {x, y + 44}, 0), k_fine, 0.3);
        }
    }
    c.pop_clip();
    c.ink(keep, k_main);
    Path rose_win = circle({515, 330}, 34);
    c.shape(rose_win, k_inner);
    c.shape(circle({515, 330}, 12), k_fine);

    Path wall = rounded_rect({200, 560}, {830, 810}, 4);
    c.shape(battlements(196, 834, 520, 9), k_main);
    c.shape(wall, k_bold);
    c.push_clip(wall);
    for (int row = 0; row < 6; ++row) {
        double y = 600 + row * 40.0;
        c.ink(bow({190, y}, {840, y}, 0), k_fine, 0.3);
        double shift = row % 2 == 0 ? 0 : 40;
        // Stopping short of 730 keeps the joints off the corner towers, which cover the wall up to
        // x = 266 and from x = 764.
        for (double x = 316 + shift; x < 730; x += 80) {
            c.ink(bow({x, y - 40}, {x, y}, 0), k_fine, 0.3);
        }
    }
    c.pop_clip();
    c.ink(wall, k_bold);
    // The gate.
    Path gate;
    gate.move({450, 810}).line({450, 690}).curve({450, 610}, {580, 610}, {580, 690});
    gate.line({580, 810}).close();
    c.shape(gate, k_main);
    c.push_clip(gate);
    for (double x = 482; x < 580; x += 32) {
        c.ink(bow({x, 600}, {x, 820}, 0), k_inner);
    }
    c.ink(bow({440, 720}, {590, 720}, 0), k_inner);
    c.pop_clip();
    c.ink(gate, k_main);
    // Corner towers in front.
    tower(c, 200, 440, 830, 66);
    // The wall ends on the centre lines of these two towers, so they hide its upright edges only
    // if drawn after it.
    tower(c, 830, 440, 830, 66);
    Rng rng(4);
    grass(c, 70, 160, 880, 40, rng);
    grass(c, 880, 960, 880, 40, rng);
    // Stepping stones up the road and flowers on the hill.
    for (int i = 0; i < 4; ++i) {
        double t = (i + 0.5) / 4.0;
        // Stones step 8 units left and right of the line and grow as they come nearer: the first
        // is 22.5 by 10.375, the last 25.5 by 12.625.
        Vec at = lerp({548, 820}, {600, 945}, t) + Vec{i % 2 == 0 ? -8.0 : 8.0, 0};
        c.shape(ellipse(at, 22 + 4 * t, 10 + 3 * t), k_fine);
    }
    daisy(c, {180, 900}, 30, 7, 0.1);
    daisy(c, {300, 880}, 26, 6, 0.4);
    daisy(c, {760, 880}, 28, 7, 0.2);
    daisy(c, {870, 912}, 26, 6, 0.5);
}

} // namespace pictures
