/*
 * Holds the fixed table that pairs each subject with its drawing function, and hands it out as a
 * read-only view.
 */
#include "pictures/catalogue.h"

namespace pictures {

namespace {

// Position in this table is the picture's place in the library order, so moving or inserting a row
// renumbers those after it.
const PictureEntry k_entries[] = {
    {"cat with a ball of yarn", draw_cat},
    {"owl on a branch", draw_owl},
    {"fox in the grass", draw_fox},
    {"butterfly", draw_butterfly},
    {"baby elephant", draw_elephant},
    {"hedgehog with apples", draw_hedgehog},
    {"peacock", draw_peacock},
    {"sunflowers", draw_sunflowers},
    {"rose", draw_rose},
    {"stained-glass tulips", draw_tulip_window},
    {"cactus in a pot", draw_cactus},
    {"mountain lake", draw_mountain_lake},
    {"lighthouse", draw_lighthouse},
    {"cottage and garden", draw_cottage},
    {"castle", draw_castle},
    {"vintage car", draw_car},
    {"hot-air balloons", draw_balloons},
    {"sailing ship", draw_ship},
    {"steam train", draw_train},
    {"tropical fish", draw_fish},
    {"octopus", draw_octopus},
    {"seahorse", draw_seahorse},
    {"sea turtle", draw_turtle},
    {"whale", draw_whale},
    {"unicorn", draw_unicorn},
    {"dragon", draw_dragon},
    {"mushroom house", draw_mushroom_house},
    {"flower mandala", draw_flower_mandala},
    {"star mandala", draw_star_mandala},
    {"rose window", draw_rose_window},
};

} // namespace

std::span<const PictureEntry> catalogue() {
    // The span points at the static table, so it stays valid for the whole run and nothing is
    // copied.
    return k_entries;
}

} // namespace pictures
