#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

void draw_car(Canvas& c) {
    sun(c, {160, 160}, 56);
    cloud(c, {560, 150}, 240, 80);
    // Hills and round trees behind the road.
    // The hills lie wholly above the car, so its outline never runs into theirs.
    const Vec hills[] = {{60, 350}, {260, 296}, {520, 326}, {780, 280}, {964, 330}};
    c.shape(ground_strip(hills, 944), k_main);
    for (Vec t : std::vector<Vec>{{176, 420}, {850, 400}}) {
        const Vec trunk[] = {t + Vec{0, 124}, t + Vec{0, 40}};
        c.shape(tube(trunk, 26, 22), k_main);
        std::vector<Path> crown{circle(t + Vec{-30, 10}, 56), circle(t + Vec{30, 0}, 60),
                                circle(t + Vec{0, -40}, 58)};
        union_shape(c, crown, k_main);
    }
    // The road.
    const Vec road_top[] = {{60, 770}, {964, 770}};
    const Vec road_bottom[] = {{60, 900}, {964, 900}};
    c.ink(polyline(road_top, false), k_main);
    c.ink(polyline(road_bottom, false), k_main);
    for (double x = 110; x < 900; x += 160) {
        c.shape(rounded_rect({x, 828}, {x + 90, 844}, 8), k_inner);
    }

    // A luggage trunk on the back, then the body.
    c.shape(rounded_rect({150, 566}, {206, 676}, 12), k_main);
    c.ink(bow({150, 620}, {206, 620}, 0), k_inner);
    const Vec body_pts[] = {{190, 700}, {186, 570}, {250, 520}, {340, 520}, {380, 410}, {420, 384},
                            {600, 384}, {650, 400}, {690, 510}, {830, 526}, {880, 566}, {884, 700}};
    Path body = rounded(body_pts, 30);
    c.shape(body, k_bold);
    // Windows and door.
    const Vec back_win[] = {{404, 420}, {500, 420}, {500, 500}, {376, 500}};
    c.shape(rounded(back_win, 12), k_main);
    const Vec front_win[] = {{524, 420}, {600, 420}, {638, 500}, {524, 500}};
    c.shape(rounded(front_win, 12), k_main);
    c.ink(bow({512, 396}, {512, 700}, 0), k_main);
    c.ink(bow({650, 520}, {660, 700}, 0), k_main);
    c.shape(rounded_rect({540, 540}, {590, 556}, 8), k_inner);
    c.ink(bow({690, 600}, {870, 600}, -6), k_inner);
    // Lamps and bumpers.
    c.shape(circle({866, 560}, 26), k_main);
    c.shape(circle({866, 560}, 12), k_fine);
    c.shape(rounded_rect({850, 680}, {920, 704}, 10), k_main);
    c.shape(rounded_rect({150, 680}, {210, 704}, 10), k_main);
    // Fenders over the wheels, a running board and the wheels.
    for (double x : {320.0, 740.0}) {
        Path fender;
        fender.move({x - 120, 706}).curve({x - 110, 560}, {x + 110, 560}, {x + 120, 706});
        fender.close();
        c.shape(fender, k_bold);
    }
    c.shape(rounded_rect({430, 690}, {630, 716}, 8), k_main);
    wheel(c, {320, 716}, 86, 8);
    wheel(c, {740, 716}, 86, 8, 0.2);
}

} // namespace pictures
