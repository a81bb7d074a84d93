/*
 * Declares the picture table and the drawing functions it refers to. A caller walks the span from
 * catalogue() and calls an entry's draw on a Canvas. A new picture needs a declaration here as
 * well as a row in the table.
 */
#pragma once

// The thirty built-in pictures in library order, each a drawing function over a canvas of
// 1024 units on a side.

#include "pictures/canvas.h"

#include <span>

namespace pictures {

struct PictureEntry {
    // Points at a string literal in the built-in table, so an entry can be copied freely and owns
    // nothing.
    const char* subject;
    void (*draw)(Canvas&);
};

[[nodiscard]] std::span<const PictureEntry> catalogue();

void draw_cat(Canvas& c);
void draw_owl(Canvas& c);
void draw_fox(Canvas& c);
void draw_butterfly(Canvas& c);
void draw_elephant(Canvas& c);
void draw_hedgehog(Canvas& c);
void draw_peacock(Canvas& c);
void draw_sunflowers(Canvas& c);
void draw_rose(Canvas& c);
void draw_tulip_window(Canvas& c);
void draw_cactus(Canvas& c);
void draw_mountain_lake(Canvas& c);
void draw_lighthouse(Canvas& c);
void draw_cottage(Canvas& c);
void draw_castle(Canvas& c);
void draw_car(Canvas& c);
void draw_balloons(Canvas& c);
void draw_ship(Canvas& c);
void draw_train(Canvas& c);
void draw_fish(Canvas& c);
void draw_octopus(Canvas& c);
void draw_seahorse(Canvas& c);
void draw_turtle(Canvas& c);
void draw_whale(Canvas& c);
void draw_unicorn(Canvas& c);
void draw_dragon(Canvas& c);
void draw_mushroom_house(Canvas& c);
void draw_flower_mandala(Canvas& c);
void draw_star_mandala(Canvas& c);
void draw_rose_window(Canvas& c);

} // namespace pictures
