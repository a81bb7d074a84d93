#pragma once

// Tiny line-art pictures drawn as text, for fill tests. Rows are given top row first, as
// they read; the picture stores them bottom row first.
//   '.' white paper          '#' black line        'g' grey shading (153: brightness 0.6)
//   'b' darkest grey that is still a line (brightness 229/765, just under 0.3)
//   'w' lightest grey that is no line (230/765, just over 0.3)   'd' grey of 0.31 (79)

#include "host/color.h"

#include <string>
#include <vector>

namespace engine_test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<host::Color32> pixels;

    [[nodiscard]] host::Color32 at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
};

inline host::Color32 fixture_color(char c) {
    switch (c) {
    case '#':
        return {0, 0, 0, 255};
    case 'g':
        return {153, 153, 153, 255};
    case 'b':
        return {76, 76, 77, 255};
    case 'w':
        return {76, 77, 77, 255};
    case 'd':
        return {79, 79, 79, 255};
    default:
        return {255, 255, 255, 255};
    }
}

inline Picture picture_from(const std::vector<std::string>& rows) {
    Picture p;
    p.height = static_cast<int>(rows.size());
    p.width = static_cast<int>(rows.front().size());
    p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        const std::string& row = rows[static_cast<std::size_t>(p.height - 1 - y)];
        for (int x = 0; x < p.width; ++x) {
            p.pixels[static_cast<std::size_t>(y) * p.width + x] =
                fixture_color(row[static_cast<std::size_t>(x)]);
        }
    }
    return p;
}

} // namespace engine_test
