/*
 * Paints a cottage scene from back to front, since later shapes cover earlier ones: sky and tree,
 * chimney and roof, walls with door and windows, then the garden. It all happens inside a clip on
 * the scene frame, whose outline is inked last, once that clip is popped. Tiles, bricks and planks
 * follow one order: shape, clip to it, ink lines that overrun it, pop, ink the outline again.
 * Pushes and pops must balance, or one part's clip would cut the next.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

namespace {

// A window with four panes, a sill and a box of flowers below.
void window(Canvas& c, Vec min, Vec max, bool flowers) {
    Path frame = rounded_rect(min, max, 6);
    c.shape(frame, k_main);
    Vec mid = lerp(min, max, 0.5);
    c.ink(bow({mid.x, min.y}, {mid.x, max.y}, 0), k_inner);
    c.ink(bow({min.x, mid.y}, {max.x, mid.y}, 0), k_inner);
    c.shape(rounded_rect({min.x - 12, max.y}, {max.x + 12, max.y + 16}, 4), k_main);
    if (flowers) {
        // The flowers share a strip 10 units wider than the window. For the window from x = 210 to
        // 320, w is 120 and the centres fall at 226, 266 and 306, which leaves 2 units between
        // circles of radius 19.
        double w = max.x - min.x + 10;
        for (int i = 0; i < 3; ++i) {
            Vec at{min.x - 4 + w * (i + 0.5) / 3, max.y + 24};
            c.shape(circle(at, 19), k_inner);
            c.shape(circle(at, 7), k_fine);
        }
        c.shape(rounded_rect({min.x - 8, max.y + 30}, {max.x + 8, max.y + 62}, 4), k_main);
    }
}

} // namespace

void draw_cottage(Canvas& c) {
    Path frame = scene_frame();
    c.push_clip(frame);
    c.shape(circle({170, 170}, 56), k_main);
    cloud(c, {770, 200}, 170, 64);
    bird(c, {420, 170}, 50);

    // A tree behind the house.
    const Vec trunk[] = {{780, 800}, {790, 640}, {770, 520}};
    c.shape(tube(trunk, 56, 40), k_main);
    std::vector<Path> crown;
    for (Vec p : std::vector<Vec>{{720, 440}, {810, 400}, {840, 500}, {740, 520}, {780, 330}}) {
        crown.push_back(circle(p, 80));
    }
    union_shape(c, crown, k_main);
    for (Vec p :
         std::vector<Vec>{{730, 420}, {820, 460}, {780, 360}, {760, 520}, {690, 480}, {850, 400}}) {
        c.shape(circle(p, 14), k_inner);
    }

    // Chimney with smoke, then the roof with rows of tiles.
    Path chimney = rounded_rect({560, 230}, {620, 360}, 4);
    c.shape(chimney, k_main);
    c.push_clip(chimney);
    for (double y : {276.0, 318.0}) {
        c.ink(bow({550, y}, {630, y}, 0), k_fine, 0.3);
    }
    c.ink(bow({590, 276}, {590, 318}, 0), k_fine, 0.3);
    c.pop_clip();
    c.ink(chimney, k_main);
    c.shape(rounded_rect({550, 220}, {630, 244}, 4), k_main);
    std::vector<Path> smoke{circle({598, 196}, 22), circle({628, 166}, 25), circle({666, 142}, 28),
                            circle({710, 128}, 23)};
    union_shape(c, smoke, k_inner);
    const Vec roof_pts[] = {{130, 470}, {400, 240}, {700, 470}};
    Path roof = rounded(roof_pts, 14);
    c.shape(roof, k_bold);
    // Rows of tiles, each row fitted between the two slopes so no tile is cut small.
    c.push_clip(roof);
    for (int row = 0; row < 4; ++row) {
        double y = 418 - row * 44.0;
        // t is the height up the roof, 0 at the eaves (y = 470) and 1 at the ridge (y = 240), and
        // gives the x of both slopes at this y. Row 0 runs from about 191 to 632 and gets 8 tiles;
        // row 3, from 346 to 460, gets 2.
        double t = (470 - y) / 230.0;
        double xl = lerp(130, 400, t);
        double xr = lerp(700, 400, t);
        int n = std::max(2, static_cast<int>((xr - xl) / 52 + 0.5));
        c.ink(scallops({xl, y}, {xr, y}, n, 20), k_fine, 0.3);
    }
    c.pop_clip();
    c.ink(roof, k_bold);

    // The walls, door and windows.
    Path wall = rounded_rect({170, 466}, {660, 800}, 6);
    c.shape(wall, k_bold);
    // Courses of bricks below the window boxes, on each side of the door: three bricks to a
    // course, the joints staggered by half a brick.
    c.push_clip(wall);
    for (int row = 0; row < 3; ++row) {
        double y = 710 + row * 30.0;
        c.ink(bow({160, y}, {670, y}, 0), k_fine, 0.3);
        for (double x0 : {170.0, 470.0}) {
            double w = 190.0 / 3;
            // Even rows get joints at about x0 + 63 and x0 + 127, odd rows at x0 + 32, 95 and 158.
            // Stopping at x0 + 180, short of the strip's 190, keeps a joint off the edge of the
            // door or wall.
            for (double x = x0 + (row % 2 == 0 ? w : w / 2); x < x0 + 180; x += w) {
                c.ink(bow({x, y}, {x, y + 30}, 0), k_fine, 0.3);
            }
        }
    }
    c.pop_clip();
    c.ink(wall, k_bold);
    Path door;
    // The control points lie at y = 560 but the arch itself peaks at 575, so the plank line that
    // starts at 560 needs the clip to end at the arch.
    door.move({360, 800}).line({360, 620}).curve({360, 560}, {470, 560}, {470, 620});
    door.line({470, 800}).close();
    c.shape(door, k_main);
    c.push_clip(door);
    c.ink(bow({415, 560}, {415, 800}, 0), k_inner);
    for (double y : {660.0, 740.0}) {
        c.ink(bow({350, y}, {480, y}, 0), k_inner);
    }
    c.pop_clip();
    c.ink(door, k_main);
    c.dot({396, 700}, 7);
    c.dot({434, 700}, 7);
    window(c, {210, 540}, {320, 640}, true);
    window(c, {510, 540}, {620, 640}, true);
    window(c, {360, 380}, {470, 450}, false);

    // Garden: a path of stepping stones, a fence and bushes.
    Path ground = spline(
        std::vector<Vec>{{0, 790}, {300, 800}, {700, 790}, {1024, 800}, {1024, 1024}, {0, 1024}},
        true);
    c.shape(ground, k_main);
    for (int i = 0; i < 4; ++i) {
        double t = i / 3.0;
        Vec at = lerp(Vec{415, 830}, Vec{470, 940}, t);
        // The stones grow as they come nearer, from radii 44 by 16 at the door to 54 by 20 at the
        // front.
        c.shape(ellipse(at, 44 + 10 * t, 16 + 4 * t), k_inner);
    }
    for (int i = 0; i < 6; ++i) {
        double x = 90 + i * 40.0;
        const Vec picket[] = {{x - 13, 910}, {x - 13, 800}, {x, 780}, {x + 13, 800}, {x + 13, 910}};
        c.shape(rounded(picket, 3), k_inner);
    }
    c.shape(rounded_rect({70, 830}, {320, 848}, 3), k_inner);
    std::vector<Path> bush{circle({640, 860}, 50), circle({710, 840}, 60), circle({780, 870}, 46)};
    union_shape(c, bush, k_main);
    daisy(c, {660, 860}, 22, 6, 0.3, k_fine);
    daisy(c, {740, 830}, 22, 6, 0.1, k_fine);
    daisy(c, {784, 884}, 20, 6, 0.4, k_fine);
    // A bed of flowers along the front.
    daisy(c, {540, 900}, 28, 7, 0.2);
    daisy(c, {610, 918}, 24, 6, 0.5);
    daisy(c, {350, 912}, 24, 7, 0.1);
    daisy(c, {880, 870}, 26, 7, 0.4);
    Rng rng(9);
    grass(c, 820, 940, 930, 40, rng);
    c.pop_clip();
    c.ink(frame, k_bold);
}

} // namespace pictures
