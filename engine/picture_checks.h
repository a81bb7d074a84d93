#pragma once

// Small pure checks on colours and pictures used by the painting engine.

#include "host/color.h"

#include <cstdint>
#include <span>

namespace app {

// The same-colour test of a tap: for r, g and b, |floor(c1 x 100) / 100 - floor(c2 x 100) /
// 100| < 0.02, in 32-bit floats. Alpha is not compared.
bool CheckColors(const host::Color& c1, const host::Color& c2);

// Pixels whose bytes sum r + g + b above 752 count as near-white. Counts them in order and
// stops at the first one beyond `allowance`; returns the count (at most allowance + 1).
int count_near_white(std::span<const host::Color32> pixels, int allowance);

// The ways of counting near-white pixels; all give the same count. `count_near_white` takes
// AVX2 where the processor has it.
enum class NearWhiteScan { Plain, Avx2 };
[[nodiscard]] bool has_near_white_scan(NearWhiteScan scan);
// Counts with the given way; one the processor lacks counts the plain way.
int count_near_white(std::span<const host::Color32> pixels, int allowance, NearWhiteScan scan);

} // namespace app
