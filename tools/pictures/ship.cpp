/*
 * Draws a sailing ship inside a framed scene, from back to front: sky, masts, sails, hull, sea and
 * spray. Each later part hides the loose ends of earlier ones, such as the mast feet behind the
 * hull and the keel under the waves. The scene is clipped to the frame, so shapes may run past it,
 * and the frame is inked once that clip is gone.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

namespace {

// A square sail hanging from a yard at `top`, bellied by the wind toward +x.
void sail(Canvas& c, double x, double top, double bottom, double half) {
    c.shape(rounded_rect({x - half - 16, top - 9}, {x + half + 16, top + 9}, 6), k_inner);
    Path s;
    s.move({x - half, top + 6});
    // The sail starts 6 units below the yard's centre line and so overlaps its lower edge, which
    // is at 9.
    s.line({x + half, top + 6});
    s.curve({x + half + 34, lerp(top, bottom, 0.35)}, {x + half + 34, lerp(top, bottom, 0.7)},
            {x + half + 8, bottom});
    s.curve({x + half * 0.3, bottom + 18}, {x - half * 0.6, bottom + 18}, {x - half + 8, bottom});
    // Both side edges curve toward +x, and both lower corners sit 8 units to the right, so the
    // whole sail seems pushed by the wind.
    s.curve({x - half + 28, lerp(top, bottom, 0.7)}, {x - half + 26, lerp(top, bottom, 0.35)},
            {x - half, top + 6});
    s.close();
    c.shape(s, k_main);
    c.push_clip(s);
    c.ink(bow({x + 6, top}, {x + 14, bottom + 20}, -14), k_fine);
    c.pop_clip();
}

} // namespace

void draw_ship(Canvas& c) {
    Path frame = scene_frame();
    c.push_clip(frame);
    sun(c, {160, 170}, 52);
    cloud(c, {760, 210}, 160, 60);
    bird(c, {860, 300}, 50);
    bird(c, {800, 340}, 36);

    // Masts with their sails, flags and a lookout.
    for (double x : {330.0, 520.0, 700.0}) {
        // The middle mast is taller, reaching y = 120 instead of 180. Comparing doubles for
        // equality works here because x comes straight from the list as a whole number.
        double top = x == 520 ? 150 : 210;
        const Vec mast[] = {{x, 640}, {x, top - 30}};
        c.shape(tube(mast, 18, 14), k_main);
        const Vec flag[] = {{x + 4, top - 30}, {x + 62, top - 16}, {x + 4, top}};
        c.shape(rounded(flag, 4), k_inner);
    }
    // The jib from the bowsprit to the foremast.
    const Vec bowsprit[] = {{780, 580}, {900, 520}};
    c.shape(tube(bowsprit, 14, 10), k_main);
    const Vec jib[] = {{700, 240}, {892, 516}, {716, 500}};
    c.shape(rounded(jib, 8), k_main);
    sail(c, 330, 240, 370, 86);
    sail(c, 330, 400, 540, 104);
    sail(c, 520, 180, 320, 96);
    sail(c, 520, 350, 530, 120);
    sail(c, 700, 260, 390, 76);
    c.shape(rounded_rect({490, 300}, {550, 330}, 6), k_inner);

    // The hull with its planks, windows and portholes.
    const Vec hull_pts[] = {{150, 520}, {270, 540}, {300, 590}, {860, 570},
                            {780, 760}, {290, 770}, {200, 660}};
    Path hull = rounded(hull_pts, 22);
    c.shape(hull, k_bold);
    // The plank lines run from x = 100 to 900, wider than the hull, and the clip cuts them to its
    // shape.
    c.push_clip(hull);
    c.ink(bow({100, 626}, {900, 620}, 12), k_main);
    c.ink(bow({100, 700}, {900, 690}, 14), k_inner);
    c.pop_clip();
    c.ink(hull, k_bold);
    // This gives five portholes, at x = 360 to 680.
    for (double x = 360; x < 760; x += 80) {
        c.shape(circle({x, 658}, 15), k_inner);
    }
    c.shape(rounded_rect({186, 560}, {240, 600}, 6), k_inner);
    c.ink(bow({213, 560}, {213, 600}, 0), k_fine);

    // Waves in front.
    Path sea;
    sea.move({0, 740});
    // Nine waves of 118 units end at x = 1062, where the closing line below goes down; a new count
    // or width must change that number too. The crests reach y = 710, and the troughs at 740 still
    // cover the hull's lowest points.
    for (int i = 0; i < 9; ++i) {
        double x = i * 118.0;
        sea.curve({x + 30, 700}, {x + 88, 700}, {x + 118, 740});
    }
    sea.line({1062, 1024}).line({0, 1024}).close();
    c.shape(sea, k_main);
    for (int i = 0; i < 3; ++i) {
        wave_line(c, -20, 1044, 810 + i * 60.0, 10, 110 + i * 16.0, k_inner, i * 1.4);
    }
    // Spray curling off the bow wave.
    for (Vec s : std::vector<Vec>{{860, 700}, {900, 680}, {120, 706}}) {
        c.shape(circle(s, 10), k_fine);
    }
    c.pop_clip();
    c.ink(frame, k_bold);
}

} // namespace pictures
