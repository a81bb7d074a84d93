// The colouring recipes of the flowers, the plants, the mushroom house and the mandalas.

#include "pictures/example_parts.h"
#include "pictures/examples_list.h"

namespace pictures {

using namespace example_parts;

namespace {

// A sunflower's head: the seeds in browns, the petals around them in yellows.
void sunflower_head(Recipe& r, double x, double y, double heart, double petals) {
    // The heart goes in before the petals because both discs share a centre and the larger covers
    // the smaller: for the first head, radius 245 against 100.
    r.zones.push_back(rings(disc(x, y, heart), {brown_dark, brown, bark}));
    r.zones.push_back(rings(disc(x, y, petals), {yellow, gold, sun}));
}

} // namespace

// The palette repeats the background colour, so regions coloured from it look like open paper; the
// greens of stems and leaves therefore come from seeds.
Recipe sunflowers_example() {
    Recipe r;
    r.background = paper_sky;
    // This assignment replaces the whole list, so it has to come before the sunflower_head calls,
    // which append to it.
    r.zones = {mix({810, 630, 910, 690}, {sun, brown_dark})};
    // The petal discs overlap: the first two centres are about 367 apart while their radii add up
    // to 425. The order of these calls is thus also the order of the overlapping zones.
    sunflower_head(r, 400, 400, 100, 245);
    sunflower_head(r, 760, 330, 72, 180);
    sunflower_head(r, 200, 680, 55, 130);
    r.seeds = {at(840, 615, white),     at(880, 612, white),     at(360, 660, leaf),
               at(510, 750, leaf),      at(800, 740, leaf),      at(170, 860, leaf),
               at(245, 860, leaf_dark), at(430, 800, leaf_dark), at(715, 700, leaf_dark),
               at(560, 620, paper_sky), at(330, 820, paper_sky), at(180, 915, paper_sky),
               at(512, 960, grass),     at(370, 695, leaf_light)};
    r.palette = {paper_sky};
    r.fill = ZoneFill::Solid;
    return r;
}

Recipe rose_example() {
    Recipe r;
    r.background = paper_rose;
    // The large disc spans x 262 to 762 and y 120 to 620, so the two small rose and leaf boxes,
    // ending at 260 and starting at 775, stay just outside it. The lower leaf boxes start at y =
    // 620 or below.
    r.zones = {mix({175, 385, 260, 480}, {rose, leaf}), mix({775, 435, 860, 530}, {rose, leaf}),
               mix(disc(512, 370, 250), {rose, red, coral, pink}),
               mix({170, 620, 350, 740}, {leaf, leaf_light}),
               mix({650, 740, 840, 850}, {leaf, leaf_light})};
    // The middle of the rose gets a fixed red, 10 units above the disc's centre, instead of a
    // colour from the mix.
    r.seeds = {at(512, 360, red)};
    r.palette = {leaf_dark};
    r.fill = ZoneFill::Solid;
    return r;
}

Recipe tulip_window_example() {
    Recipe r;
    r.background = white;
    r.seeds = {at(465, 280, red),        at(560, 280, rose),      at(512, 230, coral),
               at(290, 460, rose),       at(370, 440, red),       at(650, 440, red),
               at(725, 460, rose),       at(330, 680, leaf),      at(430, 720, leaf_light),
               at(590, 720, leaf_light), at(690, 680, leaf),      at(512, 600, leaf_dark),
               at(362, 610, leaf_dark),  at(655, 600, leaf_dark), at(605, 700, leaf_light),
               at(447, 690, leaf)};
    // The disc and the last box carry the same four pale colours, so together they act as one
    // area: the disc reaches up to y = 120, and the box fills the lower corners the disc leaves
    // out. The tulips inside it get their colours from the seeds above.
    r.zones = {mix({180, 765, 845, 915}, {leaf_dark, grass, leaf}),
               mix(disc(512, 420, 300), {blue_light, sky, mint, lemon}),
               mix({180, 380, 845, 770}, {blue_light, sky, mint, lemon})};
    // The frame's panes in deep colours.
    r.palette = {purple, gold, navy, teal};
    return r;
}

Recipe cactus_example() {
    Recipe r;
    r.background = paper_cream;
    // The flower's disc reaches down to y = 255, into the green box that begins at 200, and is
    // listed ahead of it.
    r.zones = {flower(512, 200, 55, gold, pink),
               mix({270, 200, 760, 640}, {leaf, leaf_light, grass})};
    r.seeds = {at(210, 160, white),       at(840, 170, sun),  at(512, 675, coral),
               at(512, 770, orange_dark), at(512, 870, sand), at(430, 900, teal),
               at(512, 900, teal),        at(595, 900, teal), at(200, 945, grass),
               at(820, 945, grass)};
    r.palette = {leaf};
    return r;
}

Recipe mushroom_house_example() {
    Recipe r;
    r.background = paper_sky;
    // Each brown seed at (355, 620) and (585, 600) lies 45 units left of a blue disc's centre,
    // outside its radius of 38, so it colours what surrounds the disc. The gold seed at (556, 760)
    // is an exception inside the brown box.
    r.zones = {mix({220, 450, 800, 525}, {sand, tan}),
               mix(disc(400, 620, 38), {blue_light, sky}),
               mix(disc(630, 600, 38), {blue_light, sky}),
               mix({458, 660, 582, 860}, {brown, bark}),
               flower(300, 900, 32, sun, pink),
               flower(740, 918, 32, sun, lilac)};
    r.seeds = {at(512, 300, red),    at(512, 220, white),     at(330, 300, white),
               at(690, 300, white),  at(440, 380, white),     at(600, 390, white),
               at(230, 420, white),  at(790, 420, white),     at(400, 760, hex(0xFCE9C4)),
               at(355, 620, brown),  at(585, 600, brown),     at(556, 760, gold),
               at(520, 872, slate),  at(520, 900, sand),      at(520, 955, tan),
               at(715, 180, coral),  at(730, 90, grey_light), at(770, 60, grey_light),
               at(870, 140, sun),    at(170, 80, white),      at(200, 790, red),
               at(820, 820, orange), at(175, 783, white),     at(225, 791, white),
               at(800, 812, white),  at(840, 820, white),     at(200, 860, ivory),
               at(820, 865, ivory),  at(200, 930, grass),     at(860, 905, grass)};
    // The same cream is written out in the seed at (400, 760); change both together, or that
    // region will stand out from the rest.
    r.palette = {hex(0xFCE9C4)};
    r.fill = ZoneFill::Solid;
    return r;
}

// The mandalas keep their symmetry: the repeats of each ring share a colour.
Recipe flower_mandala_example() {
    Recipe r;
    r.background = paper_cream;
    // One zone spans the picture and is centred on (512, 512), so no seeds are needed. Repeats of
    // a motif lie equally far from that centre: (512, 212) and (812, 512) are both 300 away.
    r.zones = {rings({0, 0, 1024, 1024}, {coral, gold, teal, rose, mint, purple})};
    return r;
}

Recipe star_mandala_example() {
    Recipe r;
    r.background = paper_sky;
    // The box is the full square rather than a disc, so the corners belong to the zone as well.
    r.zones = {rings({0, 0, 1024, 1024}, {navy, blue, teal, gold, lilac, mint})};
    return r;
}

Recipe rose_window_example() {
    Recipe r;
    r.background = paper_lilac;
    // The colours are listed from the centre outward, as in a flower's heart and petals, so
    // reordering them recolours whole rings.
    r.zones = {rings({0, 0, 1024, 1024}, {red, gold, blue, teal, purple, lemon})};
    return r;
}

} // namespace pictures
