#pragma once

// The region fill in its plain float form: a first-in first-out queue of packed points,
// rightward then leftward runs over a float copy of the picture, neighbours queued without
// looking at the line art. Kept to check the byte fill of region_fill.h against, and to
// measure it; the app does not call it.
//
// With `mend_diagonal_leak` a queued point that is itself a boundary pixel (other than the
// tapped one) starts no leftward run; without it the fill leaks across one-pixel diagonal
// lines, as the plain form does.

#include "host/color.h"

#include <span>
#include <vector>

namespace app {

enum class DiagonalLeak { Mended, Kept };

// Fills in place; `picture` and `line_art` are float colours, bottom row first.
void region_fill_reference(std::span<host::Color> picture, std::span<const host::Color> line_art,
                           int width, int height, int x, int y, host::Color fill,
                           DiagonalLeak leak = DiagonalLeak::Mended);

} // namespace app
