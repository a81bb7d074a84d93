/*
 * Declares parameterless functions that each return a colouring Recipe by value, so a caller gets
 * an object of its own to pass on to the code that colours a picture's regions, and can change it
 * without touching what another call returns.
 */
#pragma once

// The recipe of each example, one function per picture, in the files of their kind.

#include "pictures/region_coloring.h"

namespace pictures {

Recipe cat_example();
Recipe owl_example();
Recipe fox_example();
Recipe butterfly_example();
Recipe elephant_example();
Recipe hedgehog_example();
Recipe peacock_example();
Recipe sunflowers_example();
Recipe rose_example();
Recipe tulip_window_example();
Recipe cactus_example();
Recipe mountain_lake_example();
Recipe lighthouse_example();
Recipe cottage_example();
Recipe castle_example();
Recipe car_example();
Recipe balloons_example();
Recipe ship_example();
Recipe train_example();
Recipe fish_example();
Recipe octopus_example();
Recipe seahorse_example();
Recipe turtle_example();
Recipe whale_example();
Recipe unicorn_example();
Recipe dragon_example();
Recipe mushroom_house_example();
Recipe flower_mandala_example();
Recipe star_mandala_example();
Recipe rose_window_example();

} // namespace pictures
