#include "pictures/catalogue.h"
#include "pictures/motifs.h"

#include <cmath>

namespace pictures {

namespace {

// A rounded boulder with a lumpy outline and one crack.
void boulder(Canvas& c, Vec at, double rx, double ry, double seed) {
    Path b = radial(at, 14, [&](double a) {
        double lump = 1.0 + 0.07 * std::sin(a * 3 + seed) + 0.05 * std::sin(a * 5 + seed * 2);
        double rr =
            rx * ry / std::sqrt(std::pow(ry * std::cos(a), 2) + std::pow(rx * std::sin(a), 2));
        return rr * lump;
    });
    c.shape(b, k_bold);
    c.push_clip(b);
    c.ink(bow(at + Vec{-rx * 0.3, -ry * 0.5}, at + Vec{rx * 0.05, ry * 0.3}, rx * 0.12), k_fine);
    c.pop_clip();
}

void tower(Canvas& c) {
    const double x = 380;
    // The tower, its stripes, door and windows.
    const Vec tower_pts[] = {{x - 92, 690}, {x + 92, 690}, {x + 56, 262}, {x - 56, 262}};
    Path tower = rounded(tower_pts, 6);
    c.shape(tower, k_bold);
    c.push_clip(tower);
    for (double y : {610.0, 530.0, 450.0, 370.0}) {
        c.ink(bow({x - 120, y + 10}, {x + 120, y - 10}, 8), k_main);
    }
    c.pop_clip();
    c.ink(tower, k_bold);
    Path door;
    door.move({x - 28, 690}).line({x - 28, 640}).curve({x - 28, 606}, {x + 28, 606}, {x + 28, 640});
    door.line({x + 28, 690}).close();
    c.shape(door, k_main);
    for (double y : {478.0, 318.0}) {
        Path w = rounded_rect({x - 16, y}, {x + 16, y + 40}, 14);
        c.shape(w, k_inner);
    }
    // The gallery with its railing, the lamp room and the roof.
    c.shape(rounded_rect({x - 84, 244}, {x + 84, 268}, 6), k_main);
    Path rail = rounded_rect({x - 72, 196}, {x + 72, 246}, 3);
    c.shape(rail, k_main);
    c.push_clip(rail);
    for (double bx = x - 54; bx < x + 60; bx += 27) {
        c.ink(bow({bx, 190}, {bx, 250}, 0), k_inner);
    }
    c.pop_clip();
    c.ink(rail, k_main);
    Path lamp = rounded_rect({x - 50, 126}, {x + 50, 198}, 4);
    c.shape(lamp, k_main);
    c.push_clip(lamp);
    c.ink(bow({x - 17, 120}, {x - 17, 204}, 0), k_inner);
    c.ink(bow({x + 17, 120}, {x + 17, 204}, 0), k_inner);
    c.pop_clip();
    c.ink(lamp, k_main);
    Path roof;
    roof.move({x - 66, 130}).curve({x - 60, 66}, {x + 60, 66}, {x + 66, 130}).close();
    c.shape(roof, k_main);
    c.shape(circle({x, 72}, 14), k_inner);
}

} // namespace

void draw_lighthouse(Canvas& c) {
    Path frame = scene_frame();
    c.push_clip(frame);
    // Beams of light sweep out from the lamp; clouds drift in front of them.
    // Each is a cone of light with a rounded end short of the frame, so the sky stays one piece.
    auto beam = [&c](Vec from, double angle, double spread, double reach) {
        Path end = arc(from, reach, angle - spread, angle + spread);
        Path cone;
        cone.move(from).line(end.subs()[0].start);
        for (const Piece& piece : end.subs()[0].pieces) {
            cone.curve(piece.c1, piece.c2, piece.to);
        }
        cone.close();
        c.shape(cone, k_inner);
    };
    beam({420, 162}, deg(-1), deg(8), 440);
    beam({340, 162}, deg(181), deg(11), 190);
    sun(c, {850, 360}, 46, 12);
    cloud(c, {600, 220}, 190, 66);
    cloud(c, {90, 330}, 150, 54);
    bird(c, {600, 420}, 56);
    bird(c, {680, 460}, 40);

    // The sea, a far island and rows of waves.
    Path island;
    island.move({640, 600}).curve({700, 540}, {820, 530}, {900, 600}).close();
    c.shape(island, k_main);
    c.shape(rounded_rect({0, 600}, {1024, 1024}, 0), k_main);
    for (int i = 0; i < 4; ++i) {
        wave_line(c, -20, 1044, 660 + i * 80.0, 9 + i * 2.0, 100 + i * 24.0, k_inner, i * 1.7);
    }
    sailboat(c, {800, 716}, 0.8);

    // The rocky point under the lighthouse.
    boulder(c, {260, 770}, 100, 80, 0.3);
    boulder(c, {560, 770}, 110, 84, 1.9);
    boulder(c, {400, 790}, 160, 104, 2.6);
    boulder(c, {250, 870}, 96, 64, 4.1);
    boulder(c, {570, 880}, 90, 60, 5.2);
    boulder(c, {400, 890}, 130, 54, 3.3);
    tower(c);
    c.pop_clip();
    c.ink(frame, k_bold);
}

} // namespace pictures
