// The colouring recipes of the animals.

#include "pictures/example_parts.h"
#include "pictures/examples_list.h"

namespace pictures {

using namespace example_parts;

// Zones and seeds are fixed positions, independent of the code that draws the cat, so a change to
// its line art means checking them again. Fields not set here keep what Recipe starts with.
Recipe cat_example() {
    Recipe r;
    r.background = paper_lilac;
    r.white_below = 400;
    // The boxes overlap and run from the smallest to the broadest: the blue and lilac one shares x
    // 688 to 780 with the orange one, and the yellow strip shares y 830 to 900 with it.
    r.zones = {mix({688, 688, 892, 892}, {blue, lilac, blue_light}),
               solid({60, 830, 960, 960}, yellow), solid({200, 100, 780, 900}, orange)};
    // Most seeds come in pairs around x = 430, where the single ones sit: the leaf_light pair at
    // 352 and 508 lies 78 to either side. Recolour both of a pair together.
    r.seeds = {at(272, 215, pink),        at(590, 215, pink),         at(352, 338, leaf_light),
               at(508, 338, leaf_light),  at(430, 468, red),          at(430, 505, sun),
               at(430, 395, rose),        at(385, 700, orange_light), at(475, 700, orange_light),
               at(270, 760, orange_dark), at(575, 760, orange_dark),  at(95, 872, teal)};
    r.palette = {orange};
    return r;
}

// The brown box from (255, 190) to (770, 830) wholly contains the two brown and tan boxes and the
// sand one, which are listed ahead of it. The orange box at the bottom reaches 20 units below it.
Recipe owl_example() {
    Recipe r;
    r.background = dusk;
    r.white_below = 300;
    r.zones = {solid({410, 795, 620, 850}, orange), mix({260, 450, 370, 830}, {brown, tan}),
               mix({650, 450, 770, 830}, {brown, tan}),
               mix({365, 515, 660, 805}, {sand, tan, ivory}), solid({255, 190, 770, 830}, brown)};
    // Seeds at the same height share a colour where the owl should look even, such as gold at 436
    // and 588, both at y = 362, and orange_dark at 456 and 608.
    r.seeds = {at(120, 200, lemon),      at(330, 108, sun),         at(840, 150, sun),
               at(758, 258, sun),        at(436, 362, gold),        at(456, 446, orange_dark),
               at(588, 362, gold),       at(608, 446, orange_dark), at(370, 470, ivory),
               at(512, 478, orange),     at(200, 800, bark),        at(800, 790, bark),
               at(880, 690, bark),       at(100, 740, leaf),        at(180, 880, leaf_light),
               at(860, 650, leaf_light), at(940, 625, leaf)};
    r.palette = {brown};
    return r;
}

Recipe fox_example() {
    Recipe r;
    r.background = paper_mint;
    r.white_below = 150;
    // A flower becomes a round box: (150, 800) with radius 60 spans x 90 to 210 and y 740 to 860,
    // ending just where the grass strip begins. The second flower lies wholly within the bounds of
    // the orange box and so comes before it.
    r.zones = {mix({100, 200, 280, 380}, {pink, yellow, blue_light}),
               flower(150, 800, 60, yellow, pink), flower(890, 820, 60, yellow, lilac),
               solid({60, 860, 970, 960}, grass), solid({270, 90, 960, 890}, orange)};
    // The last two seeds repeat the background colour. Both lie inside the second flower's disc,
    // the first 50 across and 22 down from its centre, about 55 of the 60 radius, so these spots
    // look like open paper between the petals.
    r.seeds = {at(350, 230, ivory),     at(662, 230, ivory),       at(400, 440, ivory),
               at(512, 575, ivory),     at(465, 700, orange_dark), at(552, 700, orange_dark),
               at(465, 835, brown),     at(552, 835, brown),       at(415, 350, gold),
               at(565, 350, gold),      at(880, 500, ivory),       at(840, 842, paper_mint),
               at(910, 852, paper_mint)};
    r.palette = {orange};
    return r;
}

// Wing colours are set by hand in pairs around x = 512, such as orange at 130 and 895; the two
// positions need only fall in matching regions, not mirror exactly. The body seeds all sit at x =
// 512.
Recipe butterfly_example() {
    Recipe r;
    r.background = paper_sky;
    // Both flowers end above the grass strip, at y = 835 and 840 against 920. The two leaf seeds
    // at y = 865 and 875 fall in the gap between, which no zone covers.
    r.zones = {flower(150, 770, 65, sun, pink), flower(880, 780, 60, sun, lilac),
               solid({60, 920, 970, 1000}, grass)};
    r.seeds = {// The upper wings, their bands and their spots, the same on both sides.
               at(130, 300, orange), at(895, 300, orange), at(250, 300, yellow),
               at(780, 300, yellow), at(300, 400, red), at(720, 400, red), at(400, 320, sun),
               at(620, 320, sun),
               // The lower wings.
               at(210, 700, purple), at(815, 700, purple), at(330, 600, lilac), at(700, 600, lilac),
               at(425, 680, pink), at(600, 680, pink), at(300, 660, yellow), at(720, 660, yellow),
               // The body and the antennae.
               at(512, 360, navy), at(512, 430, navy), at(512, 525, navy), at(512, 570, sun),
               at(512, 600, navy), at(512, 660, sun), at(512, 700, navy), at(416, 214, navy),
               at(607, 214, navy), at(175, 865, leaf), at(930, 875, leaf)};
    // The spots: mirrored spots lie as far from any point of the middle line, so they pair up.
    r.palette = {sun, blue_light, mint};
    r.fill = ZoneFill::Rings;
    return r;
}

Recipe elephant_example() {
    Recipe r;
    r.background = paper_sky;
    r.white_below = 100;
    // The flowers stay clear of the sand strip, the lower two ending at y = 830 and 845 against
    // 850. The grey mix covers only a patch at the right; the rest of the grey comes from the
    // palette and one seed.
    r.zones = {flower(140, 790, 40, sun, pink), flower(880, 800, 45, sun, lilac),
               flower(948, 360, 50, sun, rose), solid({60, 850, 970, 950}, sand),
               mix({770, 500, 975, 690}, {grey, grey_light})};
    r.seeds = {at(160, 170, sun),  at(770, 130, white),     at(600, 420, pink),
               at(800, 460, pink), at(435, 775, paper_sky), at(185, 675, grey)};
    // With a single colour in the palette, everything coloured from it comes out the same grey.
    r.palette = {grey};
    r.fill = ZoneFill::Solid;
    return r;
}

Recipe hedgehog_example() {
    Recipe r;
    r.background = paper_sky;
    // One red box covers the mushrooms whole, and the ivory seeds below pick out the spots and
    // stalks inside it. All eight of them lie within its bounds, so they act as exceptions to the
    // red.
    r.zones = {solid({20, 715, 270, 910}, red)};
    r.seeds = {at(205, 140, white), at(515, 85, white), at(880, 150, sun), at(520, 360, red),
               at(750, 425, red), at(905, 810, red), at(540, 275, leaf), at(800, 365, leaf),
               at(960, 745, leaf), at(600, 400, brown), at(660, 560, tan), at(590, 650, sand),
               at(340, 640, tan), at(435, 505, brown), at(340, 682, pink), at(380, 835, brown),
               at(695, 842, brown), at(570, 850, paper_sky), at(512, 920, grass), at(95, 885, leaf),
               at(270, 885, leaf), at(690, 875, leaf), at(930, 880, leaf),
               // The mushrooms: red caps with white spots on cream stalks.
               at(100, 840, ivory), at(208, 858, ivory), at(76, 765, ivory), at(136, 750, ivory),
               at(162, 785, ivory), at(185, 810, ivory), at(222, 800, ivory), at(238, 825, ivory)};
    r.palette = {brown};
    r.fill = ZoneFill::Solid;
    return r;
}

Recipe peacock_example() {
    Recipe r;
    r.background = paper_cream;
    // The two body boxes lie inside the fan's box and are listed before it. The fan's box runs
    // down to 1140, past the picture's 1024, which puts its centre at (512, 640); cutting it off
    // at the edge would move the centre up to 582.
    r.zones = {mix({462, 360, 560, 612}, {blue, navy}),
               mix({412, 560, 612, 800}, {teal, teal_dark, leaf}),
               // The fan: each row of feathers, and each ring of their eyes, one colour.
               rings({0, 140, 1024, 1140}, {teal_dark, teal, gold, blue, leaf_light, navy})};
    // The tan seeds lie 34 to either side of x = 512, and the paper_cream one between them repeats
    // the background, so that gap reads as open paper.
    r.seeds = {at(540, 290, blue),  at(530, 225, gold),       at(585, 305, orange),
               at(512, 700, blue),  at(478, 840, tan),        at(546, 840, tan),
               at(512, 925, grass), at(512, 845, paper_cream)};
    r.palette = {teal};
    return r;
}

Recipe unicorn_example() {
    Recipe r;
    r.background = paper_sky;
    // The first two flowers lie wholly inside the large pastel box of the mane and tail, so they
    // are listed before it. The gold and lemon box overlaps it too, at x 760 to 800 and y 200 to
    // 260.
    r.zones = {flower(700, 260, 32, sun, pink), flower(570, 560, 36, sun, lilac),
               flower(160, 900, 36, sun, pink), flower(440, 880, 36, sun, lilac),
               flower(560, 900, 34, sun, rose), flower(880, 905, 36, sun, blue_light),
               mix({760, 85, 860, 260}, {gold, lemon}),
               // The mane and the tail.
               mix({60, 200, 800, 820}, {pink, lilac, blue_light, mint, lemon})};
    // The pastel box is broad enough to take in much of the body, so ivory is given by seeds
    // there, as at (420, 560) and (620, 700), although the palette is ivory too.
    r.seeds = {at(150, 155, sun),   at(300, 110, sun),           at(878, 138, sun),
               at(930, 418, pink),  at(90, 645, white),          at(870, 645, white),
               at(512, 262, coral), at(512, 312, orange_light),  at(420, 390, lemon),
               at(800, 470, lemon), at(500, 760, paper_sky),     at(420, 560, ivory),
               at(680, 450, ivory), at(830, 370, ivory),         at(310, 700, ivory),
               at(395, 750, ivory), at(620, 700, ivory),         at(705, 700, ivory),
               at(905, 520, coral), at(355, 720, hex(0xF2ECF7)), at(335, 845, gold),
               at(395, 845, gold),  at(640, 845, gold),          at(700, 785, gold),
               at(700, 190, ivory), at(742, 190, pink),          at(808, 373, pink),
               at(512, 920, grass)};
    r.palette = {ivory};
    return r;
}

Recipe dragon_example() {
    Recipe r;
    r.background = paper_cream;
    // The first two boxes share x 295 to 400 and y 390 to 600, where the orange and gold one is
    // listed ahead of the lilac one.
    r.zones = {mix({295, 390, 425, 780}, {orange, gold}), mix({60, 140, 400, 600}, {lilac, purple}),
               mix({470, 450, 630, 870}, {lemon, yellow}),
               mix({430, 100, 700, 260}, {orange, gold})};
    // Several seeds override a box they lie in: leaf at (420, 600) sits in the orange and gold
    // one, and leaf at (620, 590) in the lemon one. The ivory seeds at x 725 to 727 are only about
    // 17 units apart, so a small shift can put one in its neighbour's region.
    r.seeds = {at(725, 95, white),       at(860, 150, sun),        at(120, 697, sun),
               at(870, 280, blue_light), at(910, 250, blue_light), at(930, 300, blue_light),
               at(420, 600, leaf),       at(600, 330, leaf),       at(560, 335, lemon),
               at(775, 330, leaf_dark),  at(660, 380, pink),       at(470, 170, sand),
               at(520, 150, sand),       at(620, 590, leaf),       at(725, 578, ivory),
               at(727, 595, ivory),      at(727, 612, ivory),      at(410, 760, leaf_dark),
               at(430, 882, leaf_dark),  at(485, 885, ivory),      at(510, 888, ivory),
               at(535, 885, ivory),      at(820, 800, leaf),       at(830, 595, orange),
               at(420, 478, gold),       at(404, 560, gold),       at(512, 925, sand)};
    r.palette = {leaf};
    return r;
}

} // namespace pictures
