// The colouring recipes of the sea creatures.

#include "pictures/example_parts.h"
#include "pictures/examples_list.h"

namespace pictures {

using namespace example_parts;

namespace {

// Bubbles are white in the water.
void bubbles(Recipe& r, std::initializer_list<Vec> at_points) {
    // The points are added to the seeds already in the recipe, so callers assign r.seeds first; an
    // assignment after this call would discard the bubbles.
    for (Vec p : at_points) {
        r.seeds.push_back({p, white});
    }
}

} // namespace

Recipe fish_example() {
    Recipe r;
    r.background = paper_sea;
    // This box overlaps its neighbours: the {coral, rose} boxes reach into it from above, y 340 to
    // 400, and from below, y 590 to 660, and the {purple, lilac} one shares x 700 to 720. It is
    // listed ahead of all three.
    r.zones = {mix({395, 340, 720, 660}, {teal, blue, blue_light}),
               mix({380, 150, 680, 400}, {coral, rose}),
               mix({400, 590, 670, 830}, {coral, rose}),
               mix({700, 340, 910, 660}, {purple, lilac}),
               mix({40, 480, 330, 900}, {leaf, leaf_light, leaf_dark}),
               mix({830, 590, 980, 900}, {leaf, leaf_light, leaf_dark}),
               mix({295, 890, 365, 945}, {pink, coral})};
    // The paper_sea point at (190, 720) and the gold one at (840, 760) lie inside the two leaf
    // boxes, whose colours include neither. The other paper_sea point, at x 825, is 5 units left
    // of the box that starts at 830.
    r.seeds = {at(455, 550, coral),    at(320, 500, gold),  at(295, 470, ivory),
               at(780, 760, orange),   at(840, 760, gold),  at(512, 945, sand),
               at(700, 930, coral),    at(625, 340, coral), at(190, 720, paper_sea),
               at(825, 782, paper_sea)};
    bubbles(r,
            {{160, 120}, {260, 160}, {210, 230}, {250, 300}, {740, 110}, {850, 140}, {800, 200}});
    r.palette = {sand};
    r.fill = ZoneFill::Solid;
    return r;
}

Recipe octopus_example() {
    Recipe r;
    r.background = paper_sea;
    r.zones = {mix({265, 905, 335, 955}, {pink, coral}),
               mix({60, 650, 170, 940}, {leaf, leaf_light}),
               mix({840, 670, 960, 940}, {leaf, leaf_light}),
               mix({320, 95, 705, 465}, {coral, pink}), mix({150, 350, 870, 780}, {coral, pink})};
    // The four white points lie in the first {coral, pink} box, which holds no white, so they have
    // to be named one by one. They form two pairs, 22 and 20 units apart in x.
    r.seeds = {at(410, 330, white), at(560, 330, white), at(432, 345, white), at(580, 345, white),
               at(377, 415, pink),  at(645, 415, pink),  at(512, 940, sand),  at(740, 940, orange)};
    bubbles(r, {{130, 130}, {180, 200}, {810, 100}, {890, 160}, {840, 230}});
    r.palette = {coral};
    r.fill = ZoneFill::Solid;
    return r;
}

Recipe seahorse_example() {
    Recipe r;
    r.background = paper_sea;
    // The {mint, teal} box shares x 380 to 430 with the larger orange one and is listed before it.
    // The orange and ivory seeds at y 280 and 263 are above that larger box, which starts at 300.
    r.zones = {mix({480, 150, 580, 215}, {coral, rose}),
               mix({270, 470, 430, 650}, {mint, teal}),
               mix({380, 300, 640, 840}, {orange, gold, orange_light}),
               mix({20, 440, 230, 930}, {leaf, leaf_light}),
               mix({740, 500, 960, 920}, {leaf, leaf_light}),
               mix({725, 900, 795, 955}, {pink, coral})};
    r.seeds = {at(580, 280, orange), at(548, 263, ivory), at(512, 945, sand), at(262, 938, coral)};
    bubbles(r, {{720, 250}, {760, 180}, {800, 120}});
    r.palette = {sand};
    r.fill = ZoneFill::Solid;
    return r;
}

Recipe turtle_example() {
    Recipe r;
    r.background = paper_sea;
    // The last two discs share the centre (500, 540), and the one of radius 165 comes before the
    // one of 235 that contains it. The ring between them is covered by the larger disc alone.
    r.zones = {mix({530, 905, 590, 955}, {pink, coral}),
               mix({60, 600, 200, 940}, {leaf, leaf_light}),
               mix({800, 600, 970, 940}, {leaf, leaf_light}),
               mix(disc(500, 540, 165), {hex(0xC98B4E), hex(0xB5733B), hex(0xD9A066)}),
               mix(disc(500, 540, 235), {gold, orange_light})};
    // The sand points fall in the inner disc: (455, 440) is about 110 from the centre. The
    // leaf_dark ones fall in the ring, at about 223 and 226, and the leaf_light ones lie beyond
    // 235.
    r.seeds = {at(455, 440, sand),       at(495, 530, sand),       at(535, 615, sand),
               at(512, 940, sand),       at(400, 300, leaf_light), at(200, 490, leaf_light),
               at(640, 290, leaf_light), at(745, 640, leaf_light), at(420, 780, leaf_light),
               at(703, 632, leaf_dark),  at(430, 755, leaf_dark)};
    bubbles(r, {{250, 125}, {290, 190}, {870, 110}, {820, 160}, {780, 230}});
    r.palette = {leaf_dark};
    r.fill = ZoneFill::Solid;
    return r;
}

Recipe whale_example() {
    Recipe r;
    r.background = white;
    r.zones = {mix({240, 250, 420, 410}, {blue_light, white})};
    r.seeds = {at(185, 165, white), at(545, 125, white),         at(860, 160, sun),
               at(620, 225, coral), at(225, 275, blue_light),    at(440, 262, blue_light),
               at(400, 500, blue),  at(300, 660, hex(0xDDEBFA)), at(650, 670, hex(0xDDEBFA)),
               at(250, 705, blue),  at(510, 670, navy),          at(860, 540, blue),
               at(320, 610, pink),  at(500, 780, blue_light),    at(500, 860, teal),
               at(500, 935, navy)};
    // No zone or seed here names sky, so the palette is the only place that colour comes from.
    r.palette = {sky};
    r.fill = ZoneFill::Solid;
    return r;
}

} // namespace pictures
