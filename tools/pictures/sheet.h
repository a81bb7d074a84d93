#pragma once

// A contact sheet: the pictures side by side in a grid, each with its number and subject,
// for a person to judge them at a glance.

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

struct SheetItem {
    int number = 0;
    std::string subject;
    const std::vector<std::uint8_t>* rgba = nullptr; // side x side opaque RGBA pixels
};

void make_sheet(const std::vector<SheetItem>& items, int side, std::vector<std::uint8_t>& rgba,
                int& width, int& height);

// The picture (side x side opaque RGBA) with a grid every 64 picture units over it, numbered
// every 128, to read off the points a colouring recipe names.
void draw_grid(std::vector<std::uint8_t>& rgba, int side);

} // namespace pictures
