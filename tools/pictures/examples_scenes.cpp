// The colouring recipes of the landscapes, the buildings and the vehicles.

#include "pictures/example_parts.h"
#include "pictures/examples_list.h"

namespace pictures {

using namespace example_parts;

namespace {

constexpr Rgb mountain = hex(0x9AA5C9);
constexpr Rgb hills = hex(0x7DB86A);
constexpr Rgb meadow = hex(0xBFE3A5);
constexpr Rgb wall = hex(0xFCE9C4);
constexpr Rgb road = hex(0x9AA0AA);
constexpr Rgb stone = hex(0xD8D2C8);
constexpr Rgb stone_dark = hex(0xC4BBAD);
constexpr Rgb stone_light = hex(0xE8E3DA);
constexpr Rgb wheel_red = hex(0xB23A3A);

} // namespace

// The background stays white, and the seed at (100, 400) brings in the sky colour. Points and
// boxes are in picture units and have to match the line art: when a shape moves there, its point
// or box must move here too.
Recipe mountain_lake_example() {
    Recipe r;
    r.background = white;
    r.zones = {flower(200, 880, 42, sun, pink), flower(380, 900, 36, sun, lilac),
               flower(560, 905, 40, sun, rose), mix({160, 470, 450, 790}, {leaf_dark, leaf})};
    r.seeds = {
        at(100, 400, sky),   at(235, 185, white), at(635, 140, white), at(700, 250, sun),
        at(190, 365, white), at(460, 300, white), at(770, 345, white), at(450, 440, mountain),
        at(700, 570, hills), at(280, 610, hills), at(120, 570, hills), at(500, 720, blue_light),
        at(250, 775, bark),  at(370, 795, bark),  at(300, 870, grass), at(770, 870, grey),
        at(885, 890, slate), at(615, 720, white), at(670, 720, coral), at(640, 775, red)};
    r.palette = {sky};
    r.fill = ZoneFill::Solid;
    return r;
}

// The coordinates follow draw_lighthouse, where the tower stands on x = 380, so the seeds of its
// windows, door, roof and knob share that x. The windows span y 318 to 358 and 478 to 518, which
// puts their middles at 338 and 498.
Recipe lighthouse_example() {
    Recipe r;
    r.background = white;
    const Rgb bands[] = {blue_light, blue, teal, hex(0x4F8FCF), navy};
    // The sea begins at y 600, and its four wave lines run at about 660, 740, 820 and 900. That
    // leaves five strips with one height in each: 625 lies above the first line, 700 between the
    // first two, and 930 below the last.
    const double band_y[] = {625, 700, 780, 860, 930};
    // The bound is written out, so both arrays need at least five entries.
    for (int i = 0; i < 5; ++i) {
        // The tower and the boulders stand in the middle of the sea and can cut a strip in two, so
        // each strip gets a point of the same colour towards either side.
        r.seeds.push_back(at(90, band_y[i], bands[i]));
        r.seeds.push_back(at(930, band_y[i], bands[i]));
    }
    // These are appended, because assigning a new list here would drop the ten sea points the loop
    // has added.
    r.seeds.insert(r.seeds.end(),
                   {at(150, 420, sky), at(650, 450, sky), at(220, 160, lemon), at(720, 130, lemon),
                    at(165, 300, white), at(700, 180, white), at(850, 360, sun), at(380, 338, navy),
                    at(380, 498, navy), at(380, 655, brown), at(380, 110, red), at(380, 72, gold),
                    at(770, 575, leaf), at(780, 665, ivory), at(830, 665, ivory), at(800, 720, red),
                    at(600, 672, blue)});
    r.zones = {mix({310, 130, 455, 270}, {lemon, navy}), mix({285, 260, 475, 695}, {red, ivory}),
               mix({150, 680, 680, 950}, {grey, slate, grey_light})};
    r.palette = {sky};
    r.fill = ZoneFill::Solid;
    return r;
}

Recipe cottage_example() {
    Recipe r;
    r.background = white;
    // The {lemon, sky} box, x 360 to 470 and y 380 to 450, lies wholly inside the {coral, red,
    // orange_dark} box after it. The narrower box is listed ahead of the wider one, an order the
    // castle's boxes and the turtle's discs share.
    r.zones = {solid({570, 100, 740, 220}, grey_light),
               mix({550, 215, 630, 360}, {coral, red}),
               mix({360, 380, 470, 450}, {lemon, sky}),
               mix({140, 240, 690, 470}, {coral, red, orange_dark}),
               mix({170, 705, 660, 800}, {tan, sand, orange_light}),
               mix({208, 540, 322, 640}, {sky, blue_light}),
               mix({508, 540, 622, 640}, {sky, blue_light}),
               mix({200, 645, 630, 672}, {rose, sun, pink}),
               mix({360, 575, 470, 800}, {red, rose}),
               solid({370, 810, 530, 965}, grey),
               solid({70, 780, 320, 912}, ivory),
               flower(660, 860, 28, sun, pink),
               flower(740, 830, 28, sun, white),
               flower(785, 885, 25, sun, lilac),
               flower(880, 870, 30, sun, rose),
               flower(350, 910, 30, sun, lilac),
               flower(540, 900, 32, sun, pink),
               flower(610, 918, 30, sun, white)};
    r.seeds = {
        at(100, 400, sky),       at(170, 170, sun),   at(855, 155, white), at(415, 458, brown),
        at(400, 520, wall),      at(265, 685, brown), at(565, 685, brown), at(790, 420, leaf),
        at(780, 360, red),       at(730, 420, red),   at(850, 400, red),   at(820, 460, red),
        at(760, 520, red),       at(690, 480, red),   at(785, 700, bark),  at(500, 830, grass),
        at(700, 850, leaf_dark), at(390, 770, red),   at(440, 770, rose),  at(700, 700, sky)};
    r.palette = {wall};
    r.fill = ZoneFill::Solid;
    return r;
}

Recipe castle_example() {
    Recipe r;
    r.background = paper_sky;
    // Five small boxes come before the stone box, which spans most of the building. Four of them
    // lie wholly within it; the third starts at y 200, 20 units above the stone box's top edge.
    r.zones = {mix({130, 320, 280, 445}, {red, coral}),
               mix({315, 230, 420, 335}, {red, coral}),
               mix({610, 200, 715, 305}, {red, coral}),
               mix({750, 320, 910, 445}, {red, coral}),
               mix({448, 630, 582, 810}, {brown, bark}),
               flower(180, 900, 35, sun, pink),
               flower(300, 880, 30, sun, lilac),
               flower(760, 880, 32, sun, rose),
               flower(870, 910, 32, sun, pink),
               mix({120, 220, 915, 830}, {stone, stone_dark, stone_light})};
    r.seeds = {at(190, 120, white), at(840, 80, white),  at(225, 283, red),  at(405, 192, gold),
               at(675, 162, gold),  at(855, 282, red),   at(200, 535, navy), at(380, 425, navy),
               at(650, 395, navy),  at(830, 535, navy),  at(490, 330, gold), at(515, 328, navy),
               at(250, 920, grass), at(800, 910, grass), at(520, 860, sand), at(548, 835, grey),
               at(575, 868, grey),  at(572, 898, grey),  at(600, 930, grey)};
    // The fill is not set here, unlike in the other recipes of this file, so the castle keeps the
    // value Recipe starts with and follows any change to that default.
    r.palette = {stone};
    return r;
}

Recipe car_example() {
    Recipe r;
    r.background = paper_sky;
    // Both wheel discs have a radius of 92. The slate points at y 640 are 75 above the centres and
    // so inside the discs, while the wheel_red point at (250, 650) is about 96 from the nearer
    // centre, just outside.
    r.zones = {rings(disc(320, 715, 92), {grey, grey_light}),
               rings(disc(740, 715, 92), {grey, grey_light}), solid({100, 820, 850, 852}, white)};
    r.seeds = {at(160, 160, sun),       at(680, 100, white),     at(500, 340, meadow),
               at(500, 745, meadow),    at(175, 400, leaf),      at(850, 380, leaf),
               at(175, 520, bark),      at(850, 500, bark),      at(500, 500, red),
               at(440, 460, sky),       at(580, 460, sky),       at(565, 548, grey),
               at(175, 690, grey),      at(890, 690, grey),      at(530, 700, grey),
               at(850, 560, lemon),     at(866, 560, gold),      at(170, 590, orange),
               at(170, 650, red),       at(250, 650, wheel_red), at(645, 680, wheel_red),
               at(320, 640, slate),     at(740, 640, slate),     at(500, 800, road),
               at(500, 920, grey_light)};
    r.palette = {red};
    r.fill = ZoneFill::Solid;
    return r;
}

Recipe balloons_example() {
    Recipe r;
    r.background = paper_sky;
    // The side balloons' discs reach into the large box of the middle one, and are listed before
    // it. The left disc ends at x 210 + 118 = 328 where the box starts at 285; the right one
    // starts at 800 - 128 = 672 where the box ends at 715.
    r.zones = {
        mix({175, 415, 245, 452}, {brown, bark}),
        mix({440, 655, 560, 720}, {brown, bark}),
        mix({765, 745, 835, 785}, {brown, bark}),
        mix(disc(210, 255, 118), {blue, blue_light, white}),
        mix(disc(800, 575, 128), {purple, lilac, mint}),
        mix({285, 125, 715, 600}, {red, sun, coral, lemon}),
    };
    r.seeds = {at(815, 120, white),      at(140, 480, white),      at(500, 790, white),
               at(500, 625, sand),       at(800, 730, sand),       at(210, 405, sand),
               at(500, 593, brown_dark), at(800, 710, brown_dark), at(210, 383, brown_dark),
               at(150, 920, leaf_light), at(600, 950, grass),      at(200, 853, leaf),
               at(270, 848, leaf),       at(700, 848, leaf),       at(780, 855, leaf)};
    r.palette = {white};
    r.fill = ZoneFill::Solid;
    return r;
}

Recipe ship_example() {
    Recipe r;
    r.background = white;
    r.zones = {mix({230, 180, 890, 560}, {ivory, sand})};
    // Nearly all the bark points stand in three columns, near x 320, 518 and 700, many of them
    // inside the {ivory, sand} box. A part that crossing lines cut into separate regions needs a
    // point in each piece.
    r.seeds = {at(100, 400, sky),        at(800, 540, sky),        at(160, 170, sun),
               at(840, 180, white),      at(500, 600, brown),      at(500, 670, bark),
               at(360, 658, gold),       at(440, 658, gold),       at(520, 658, gold),
               at(600, 658, gold),       at(680, 658, gold),       at(500, 760, blue_light),
               at(300, 715, blue_light), at(700, 715, blue_light), at(500, 830, blue),
               at(500, 895, teal),       at(500, 945, navy),       at(360, 195, red),
               at(550, 135, red),        at(735, 195, red),        at(330, 240, bark),
               at(520, 180, bark),       at(700, 260, bark),       at(310, 400, bark),
               at(515, 350, bark),       at(520, 312, bark),       at(330, 570, bark),
               at(518, 560, bark),       at(120, 705, white),      at(860, 700, white),
               at(900, 680, white),      at(210, 580, blue_light), at(330, 205, bark),
               at(519, 140, bark),       at(698, 215, bark),       at(700, 500, bark)};
    r.palette = {sky};
    r.fill = ZoneFill::Solid;
    return r;
}

Recipe train_example() {
    Recipe r;
    r.background = paper_sky;
    // The small wheels have a radius of 46 about y 785 and the large ones 74 about y 760, so their
    // lowest points nearly agree, at 831 and 834, just above the brown box that starts at 850.
    r.zones = {rings(disc(120, 785, 46), {slate, red, gold}),
               rings(disc(220, 785, 46), {slate, red, gold}),
               rings(disc(380, 760, 74), {slate, red, gold}),
               rings(disc(550, 760, 74), {slate, red, gold}),
               rings(disc(700, 785, 46), {slate, red, gold}),
               mix({330, 460, 420, 560}, {sky, blue_light}),
               mix({450, 520, 780, 680}, {navy, blue}),
               mix({800, 690, 880, 800}, {red, coral}),
               solid({90, 850, 960, 885}, brown),
               solid({270, 70, 740, 430}, grey_light)};
    // The grey point at (465, 780) lies midway between the large wheels' centres at x 380 and 550.
    // It is about 87 from both, so outside their radius of 74.
    r.seeds = {at(860, 150, sun),        at(630, 160, white),      at(900, 640, meadow),
               at(375, 600, red),        at(375, 410, brown_dark), at(555, 505, gold),
               at(690, 470, brown_dark), at(680, 415, grey),       at(740, 490, gold),
               at(780, 600, gold),       at(760, 600, grey),       at(300, 705, gold),
               at(740, 462, grey),       at(85, 660, leaf_dark),   at(170, 650, leaf),
               at(170, 545, brown_dark), at(465, 780, grey),       at(275, 707, grey),
               at(510, 837, slate)};
    r.palette = {meadow};
    r.fill = ZoneFill::Solid;
    return r;
}

} // namespace pictures
