#include "engine/region_fill.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

namespace app {
namespace {

constexpr std::uint8_t k_boundary = 0x80;
// The line-art pixel is plain white paper: the fill writes its colour as it is, without
// reading the line art.
constexpr std::uint8_t k_white = 0x40;
constexpr std::uint8_t k_generation_mask = 0x3f;
constexpr std::uint8_t k_flags = k_boundary | k_white;

// Eight marks at a time: a whole word of open (or of closed) pixels is passed over in one
// step instead of eight.
constexpr std::uint64_t k_ones = 0x0101010101010101ull;
constexpr std::uint64_t k_highs = 0x8080808080808080ull;
constexpr std::uint64_t k_whites = k_ones * k_white;
constexpr std::uint64_t k_generations = k_ones * k_generation_mask;

std::uint64_t load8(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// No byte is a boundary and none carries this fill's number.
bool all_open(std::uint64_t w, std::uint64_t gen8) {
    if (w & k_highs) {
        return false;
    }
    const std::uint64_t y = (w & k_generations) ^ gen8;
    return ((y - k_ones) & ~y & k_highs) == 0;
}

// Every byte is a boundary or carries this fill's number.
bool all_closed(std::uint64_t w, std::uint64_t gen8) {
    const std::uint64_t boundary_bytes = ((w & k_highs) >> 7) * 0xff;
    return (((w & k_generations) ^ gen8) & ~boundary_bytes) == 0;
}

std::uint32_t pack(host::Color32 c) {
    std::uint32_t v;
    std::memcpy(&v, &c, 4);
    return v;
}

// fill channel x line-art channel, for every line-art byte, with the float arithmetic and
// rounding of the float form.
struct ProductTable {
    std::array<std::array<std::uint8_t, 256>, 4> channel;
    host::Color32 on_white;

    explicit ProductTable(host::Color32 colour) {
        const float g[4] = {host::to_float(colour.r), host::to_float(colour.g),
                            host::to_float(colour.b), host::to_float(colour.a)};
        for (int c = 0; c < 4; ++c) {
            for (int l = 0; l < 256; ++l) {
                channel[c][l] = host::to_byte(g[c] * host::to_float(static_cast<std::uint8_t>(l)));
            }
        }
        on_white = {channel[0][255], channel[1][255], channel[2][255], channel[3][255]};
    }

    host::Color32 operator()(host::Color32 l) const {
        return {channel[0][l.r], channel[1][l.g], channel[2][l.b], channel[3][l.a]};
    }
};

} // namespace

bool LineArt::boundary_colour(host::Color32 c) {
    float brightness = (host::to_float(c.r) + host::to_float(c.g) + host::to_float(c.b)) / 3.0f;
    return brightness <= 0.3f;
}

LineArt::LineArt(int width, int height, std::span<const host::Color32> pixels)
    : m_width(width), m_height(height), m_pixels(pixels.begin(), pixels.end()),
      m_marks(pixels.size()) {
    assert(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) == pixels.size());
    for (std::size_t k = 0; k < m_pixels.size(); ++k) {
        m_marks[k] = boundary_colour(m_pixels[k]) ? k_boundary : 0;
        if (pack(m_pixels[k]) == 0xffffffffu) {
            m_marks[k] |= k_white;
        }
    }
}

bool LineArt::is_boundary(int x, int y) const {
    return (m_marks[static_cast<std::size_t>(y) * m_width + x] & k_boundary) != 0;
}

std::size_t RegionFill::fill(LineArt& art, std::span<host::Color32> picture, int x, int y,
                             host::Color32 colour) {
    const int w = art.m_width;
    const int h = art.m_height;
    m_rows = {};
    if (x < 0 || y < 0 || x >= w || y >= h || picture.size() != art.m_pixels.size()) {
        return 0;
    }
    // A new fill number; when the seven bits run out, forget every old number at once.
    if (++art.m_generation > k_generation_mask) {
        for (auto& m : art.m_marks) {
            m &= k_flags;
        }
        art.m_generation = 1;
    }
    const std::uint8_t gen = art.m_generation;
    std::uint8_t* marks = art.m_marks.data();
    const host::Color32* line = art.m_pixels.data();
    host::Color32* out = picture.data();
    const ProductTable product(colour);
    auto open = [&](std::size_t k) {
        return marks[k] < k_boundary && (marks[k] & k_generation_mask) != gen;
    };

    if (!open(static_cast<std::size_t>(y) * w + x)) {
        // A tap on a boundary pixel fills the area just left of it.
        if (x == 0 || !open(static_cast<std::size_t>(y) * w + x - 1)) {
            return 0;
        }
        --x;
    }

    std::size_t written = 0;
    int lowest = h;
    int highest = -1;
    const std::uint64_t gen8 = k_ones * gen;
    m_stack.clear();
    m_stack.push_back({x, y});
    while (!m_stack.empty()) {
        Seed s = m_stack.back();
        m_stack.pop_back();
        const std::size_t row = static_cast<std::size_t>(s.y) * w;
        const std::uint8_t* mrow = marks + row;
        if (!open(row + s.x)) {
            continue;
        }
        int left = s.x;
        while (left >= 8 && all_open(load8(mrow + left - 8), gen8)) {
            left -= 8;
        }
        while (left > 0 && open(row + left - 1)) {
            --left;
        }
        int right = s.x;
        while (right + 8 < w && all_open(load8(mrow + right + 1), gen8)) {
            right += 8;
        }
        while (right + 1 < w && open(row + right + 1)) {
            ++right;
        }
        // The span holds no boundary pixel: each mark keeps its white-paper bit and takes
        // this fill's number.
        for (int i = left; i <= right; ++i) {
            marks[row + i] = static_cast<std::uint8_t>((marks[row + i] & k_white) | gen);
        }
        int i = left;
        // Runs of white paper, eight pixels at a time, take the colour as it is.
        for (; i + 7 <= right; i += 8) {
            const std::size_t k = row + i;
            if ((load8(marks + k) & k_whites) == k_whites) {
                for (std::size_t j = k; j < k + 8; ++j) {
                    out[j] = product.on_white;
                }
            } else {
                for (std::size_t j = k; j < k + 8; ++j) {
                    out[j] = (marks[j] & k_white) ? product.on_white : product(line[j]);
                }
            }
        }
        for (; i <= right; ++i) {
            const std::size_t k = row + i;
            out[k] = (marks[k] & k_white) ? product.on_white : product(line[k]);
        }
        written += static_cast<std::size_t>(right - left + 1);
        lowest = std::min(lowest, s.y);
        highest = std::max(highest, s.y);
        // One seed per run of open pixels in the rows above and below the span.
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= h) {
                continue;
            }
            const std::size_t nrow = static_cast<std::size_t>(ny) * w;
            const std::uint8_t* nm = marks + nrow;
            bool in_run = false;
            int j = left;
            while (j <= right) {
                if (j + 15 <= right) {
                    const std::uint64_t a = load8(nm + j);
                    const std::uint64_t b = load8(nm + j + 8);
                    if (in_run ? all_open(a, gen8) && all_open(b, gen8)
                               : all_closed(a, gen8) && all_closed(b, gen8)) {
                        j += 16;
                        continue;
                    }
                }
                if (j + 7 <= right) {
                    const std::uint64_t word = load8(nm + j);
                    if (in_run ? all_open(word, gen8) : all_closed(word, gen8)) {
                        j += 8;
                        continue;
                    }
                }
                const bool o = open(nrow + j);
                if (o && !in_run) {
                    m_stack.push_back({j, ny});
                }
                in_run = o;
                ++j;
            }
        }
    }
    if (highest >= lowest) {
        m_rows = {lowest, highest - lowest + 1};
    }
    return written;
}

} // namespace app
