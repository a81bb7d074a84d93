/*
 * Paints three round patterns, working from the rim towards the centre. Each filled disc or band
 * covers the inner ends of what was drawn before it, so petals and rays may start a few units
 * inside the next ring and still meet it; reordering the calls would expose those ends. Rings
 * repeat a motif at equal angles, and a turn of half a step slots one ring between the motifs of
 * another. Radii are in picture units from one shared centre.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

#include <cmath>

namespace pictures {

namespace {

const Vec k_c{512, 512};

// A ring of `n` petals from radius r0 to r1, turned by `turn`; `inner` adds a smaller petal
// inside each one.
void petal_ring(Canvas& c, int n, double r0, double r1, double width, double turn, double round_tip,
                double fat, int inner, double line) {
    for (int i = 0; i < n; ++i) {
        Vec d = polar(turn + 2 * k_pi * i / n);
        c.shape(petal(k_c + d * r0, k_c + d * r1, width, fat, round_tip), line);
        for (int k = 1; k <= inner; ++k) {
            // Nested petals keep clear of the outer edge, most of all near the base.
            double s = 1.0 - 0.3 * k;
            // For a petal from 250 to 384, the first nested one has s = 0.7 and runs from about
            // 277 to 354; the second has s = 0.4 and runs from about 304 to 348. At the fourth s
            // would be negative, so `inner` must stay at 3 or less.
            double start = r0 + (r1 - r0) * 0.2 * k;
            double len = (r1 - r0) * s * 0.82;
            c.shape(
                petal(k_c + d * start, k_c + d * (start + len), width * s * 0.78, fat, round_tip),
                k_fine);
        }
    }
}

// The band between radii r0 and r1 cut into `n` cells, each with a dot of radius `dot`.
void cell_band(Canvas& c, double r0, double r1, int n, double turn, double dot) {
    Path outer = circle(k_c, r1);
    c.shape(outer, k_main);
    c.push_clip(outer);
    for (int i = 0; i < n; ++i) {
        Vec d = polar(turn + 2 * k_pi * i / n);
        // The dividers overshoot both radii by 4 so that none falls short; the clip trims the
        // outer ends and the disc at r0 covers the inner ones.
        c.ink(bow(k_c + d * (r0 - 4), k_c + d * (r1 + 4), 0), k_inner);
    }
    c.pop_clip();
    // The dividers ran over the inner half of this outline, so it is inked again on top.
    c.ink(outer, k_main);
    // This disc blanks out everything inside r0, so a band has to be drawn before anything nearer
    // the centre.
    c.shape(circle(k_c, r0), k_main);
    if (dot > 0) {
        for (int i = 0; i < n; ++i) {
            c.shape(circle(k_c + polar(turn + 2 * k_pi * (i + 0.5) / n, (r0 + r1) / 2), dot),
                    k_fine);
        }
    }
}

// A closed ring of `n` round scallops whose tips reach radius r and whose notches lie at r-depth.
Path scallop_ring(double r, double depth, int n, double turn) {
    Path p;
    for (int i = 0; i < n; ++i) {
        double a0 = turn + 2 * k_pi * i / n;
        double a1 = turn + 2 * k_pi * (i + 1) / n;
        double am = (a0 + a1) / 2;
        Vec p0 = k_c + polar(a0, r - depth);
        Vec p1 = k_c + polar(a1, r - depth);
        Vec tip = k_c + polar(am, r);
        if (i == 0) {
            p.move(p0);
        }
        // Handles are 30% of the arc that one scallop spans at the notches: r 470, depth 36 and 32
        // scallops give 434 * 0.196 * 0.3, about 25.6. Equal and opposite handles keep the tip
        // round, while the curves meet at an angle in the notches.
        double k = (r - depth) * (a1 - a0) * 0.3;
        p.curve(p0 + polar(a0) * (depth * 0.7) + perp(polar(a0)) * (k * 0.6),
                tip - perp(polar(am)) * k, tip);
        p.curve(tip + perp(polar(am)) * k,
                p1 + polar(a1) * (depth * 0.7) - perp(polar(a1)) * (k * 0.6), p1);
    }
    p.close();
    return p;
}

} // namespace

void draw_flower_mandala(Canvas& c) {
    c.shape(scallop_ring(470, 36, 32, 0), k_bold);
    for (int i = 0; i < 32; ++i) {
        // The half step puts each bead under a scallop tip; at 444 with radius 10 it reaches from
        // 434, the notch radius, to 454.
        c.shape(circle(k_c + polar(2 * k_pi * (i + 0.5) / 32, 444), 10), k_fine);
    }
    c.shape(circle(k_c, 404), k_main);
    petal_ring(c, 32, 340, 404, 40, deg(5.625), 0.2, 0.5, 0, k_inner);
    c.shape(circle(k_c, 340), k_main);
    petal_ring(c, 16, 220, 334, 74, 0, 0.1, 0.45, 1, k_main);
    // 11.25 degrees is half the 22.5 degree spacing, so these narrow petals fall between the
    // sixteen large ones.
    petal_ring(c, 16, 236, 300, 26, deg(11.25), 0.6, 0.5, 0, k_inner);
    cell_band(c, 188, 226, 24, 0, 8);
    petal_ring(c, 8, 70, 184, 120, deg(22.5), 0.0, 0.45, 1, k_main);
    petal_ring(c, 8, 56, 150, 92, 0, 0.9, 0.55, 1, k_main);
    c.shape(circle(k_c, 58), k_main);
    c.shape(star(k_c, 42, 8, 0.55, deg(22.5)), k_inner);
    c.shape(circle(k_c, 12), k_fine);
}

void draw_star_mandala(Canvas& c) {
    c.shape(circle(k_c, 486), k_bold);
    petal_ring(c, 24, 420, 466, 50, 0, 0.8, 0.5, 0, k_inner);
    c.shape(scallop_ring(424, 36, 36, 0), k_main);
    // 388 is the notch radius of the scallops, 424 - 36, so the disc just touches every notch.
    c.shape(circle(k_c, 388), k_main);
    for (int i = 0; i < 36; ++i) {
        c.shape(circle(k_c + polar(2 * k_pi * (i + 0.5) / 36, 407), 7.5), k_fine);
    }
    petal_ring(c, 12, 250, 384, 100, deg(15), 0.0, 0.5, 2, k_main);
    petal_ring(c, 12, 276, 356, 32, 0, 0.5, 0.5, 0, k_inner);
    // Starting the dividers at 7.5 degrees puts the dots on multiples of 15, in line with the
    // petals of the rings on both sides.
    cell_band(c, 196, 244, 24, deg(7.5), 9);
    petal_ring(c, 12, 96, 192, 64, 0, 0.3, 0.5, 1, k_main);
    petal_ring(c, 12, 110, 176, 36, deg(15), 0.6, 0.5, 0, k_inner);
    Path hub = circle(k_c, 96);
    c.shape(hub, k_main);
    c.shape(star(k_c, 86, 12, 0.62, 0), k_inner);
    c.shape(circle(k_c, 40), k_main);
    petal_ring(c, 6, 12, 38, 22, 0, 0.8, 0.5, 0, k_fine);
}

void draw_rose_window(Canvas& c) {
    constexpr double k_lead = 7.0;
    // Stone ring of blocks.
    c.shape(circle(k_c, 480), k_bold);
    Path ring_in = circle(k_c, 436);
    c.push_clip(circle(k_c, 480));
    for (int i = 0; i < 28; ++i) {
        Vec d = polar(2 * k_pi * i / 28);
        c.ink(bow(k_c + d * 430, k_c + d * 486, 0), k_main);
    }
    c.pop_clip();
    // Filling the inner disc hides the block joints from 430 to 436.
    c.shape(ring_in, k_bold);

    // Glass between the tracery: rays from the centre cut by rings.
    c.push_clip(ring_in);
    // The rays fall at 7.5, 22.5, 37.5 degrees and so on, midway between the round windows at
    // multiples of 30 and the lancets at 15, 45 and so on.
    for (int i = 0; i < 24; ++i) {
        Vec d = polar(2 * k_pi * (i + 0.5) / 24);
        c.ink(bow(k_c + d * 140, k_c + d * 440, 0), k_lead);
    }
    c.pop_clip();
    // Twelve round windows near the rim, each a quatrefoil.
    for (int i = 0; i < 12; ++i) {
        Vec at = k_c + polar(2 * k_pi * i / 12, 376);
        c.shape(circle(at, 50), k_lead);
        for (int k = 0; k < 4; ++k) {
            Vec d = polar(2 * k_pi * i / 12 + k * k_pi / 2 + k_pi / 4);
            c.shape(petal(at + d * 6, at + d * 40, 32, 0.6, 1.0), k_fine);
        }
    }
    // Twelve pointed lancets with a trefoil head.
    for (int i = 0; i < 12; ++i) {
        double a = 2 * k_pi * (i + 0.5) / 12;
        Vec d = polar(a);
        Path lancet = petal(k_c + d * 150, k_c + d * 350, 88, 0.55, 0.0);
        c.shape(lancet, k_lead);
        c.push_clip(lancet);
        // The bar ends at 284, the lower edge of the circle of radius 16 at 300; its start at 140
        // lies outside the lancet and is clipped.
        c.ink(bow(k_c + d * 140, k_c + d * 284, 0), k_fine);
        c.pop_clip();
        c.ink(lancet, k_lead);
        c.shape(circle(k_c + d * 300, 16), k_fine);
    }
    // The central rosette.
    c.shape(circle(k_c, 150), k_lead);
    c.ink(circle(k_c, 128), k_inner);
    for (int i = 0; i < 16; ++i) {
        Vec d = polar(2 * k_pi * i / 16);
        c.ink(bow(k_c + d * 128, k_c + d * 150, 0), k_inner);
    }
    for (int i = 0; i < 8; ++i) {
        Vec d = polar(2 * k_pi * i / 8);
        c.shape(petal(k_c + d * 26, k_c + d * 122, 62, 0.55, 0.8), k_main);
    }
    c.shape(circle(k_c, 36), k_main);
    c.shape(circle(k_c, 14), k_fine);
}

} // namespace pictures
