/*
 * Builds the thirty colouring recipes and hands them out by picture number. The first lookup calls
 * each picture's builder and keeps the results in a table; later lookups only index that table, so
 * a recipe stays the same object for the whole run.
 */
#include "pictures/examples.h"

#include "pictures/examples_list.h"

#include <array>
#include <cstddef>

namespace pictures {

// Position is the only link between a recipe and its picture: 0 is the cat, 15 the car, 29 the
// rose window. Moving an entry recolours other pictures, and a dropped one still compiles, leaving
// an empty Recipe at the end.
const Recipe& example_recipe(int n) {
    // In the order of the catalogue.
    static const std::array<Recipe, 30> recipes = {
        cat_example(),
        owl_example(),
        fox_example(),
        butterfly_example(),
        elephant_example(),
        hedgehog_example(),
        peacock_example(),
        sunflowers_example(),
        rose_example(),
        tulip_window_example(),
        cactus_example(),
        mountain_lake_example(),
        lighthouse_example(),
        cottage_example(),
        castle_example(),
        car_example(),
        balloons_example(),
        ship_example(),
        train_example(),
        fish_example(),
        octopus_example(),
        seahorse_example(),
        turtle_example(),
        whale_example(),
        unicorn_example(),
        dragon_example(),
        mushroom_house_example(),
        flower_mandala_example(),
        star_mandala_example(),
        rose_window_example(),
    };
    // The index is used unchecked, so callers keep n within 0 to 29. The reference stays valid
    // because the table is static.
    return recipes[static_cast<std::size_t>(n)];
}

} // namespace pictures
