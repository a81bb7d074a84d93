/*
 * Turns square RGBA pixels into the bytes of a PNG whose pixels are one-byte palette indexes. The
 * base colours are first expanded into a palette of darkened shades, then each pixel is matched to
 * its nearest entry and the rows are compressed. The pixel indexes and the PLTE chunk rely on the
 * same palette order. Alpha is not read, so the pixels are taken as opaque.
 */
#include "pictures/indexed_png.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <libdeflate.h>
#include <string_view>
#include <unordered_map>

namespace pictures {

namespace {

// Most significant byte first, the order PNG uses for its integers.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type,
               const std::vector<std::uint8_t>& body) {
    // The length counts the body alone, while the checksum below covers the type and the body.
    put_u32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    put_u32(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

std::vector<Rgb> make_palette(const std::vector<Rgb>& base) {
    std::vector<Rgb> colors = base;
    if (std::find(colors.begin(), colors.end(), k_white) == colors.end()) {
        colors.push_back(k_white); // the lines over the paper, and unpainted pockets
    }
    // White is in the list by now, so the division never meets an empty one. Ten colours get 25
    // shades each, 250 entries in all; the minimum of two keeps shades - 1 above zero.
    const std::size_t shades = std::max<std::size_t>(2, 256 / colors.size());
    std::vector<Rgb> palette;
    for (const Rgb& c : colors) {
        // The first shade is the colour itself and the last is black. With 25 shades a channel of
        // 200 goes to 199 at the second step, but from 13 to 0 at the last. The cap of 256 keeps
        // each index within a byte.
        for (std::size_t i = 0; i < shades && palette.size() < 256; ++i) {
            // Spread more finely toward the colour itself, where the soft edges of lines lie.
            const double t = 1.0 - std::pow(static_cast<double>(i) / (shades - 1), 1.6);
            auto scale = [t](std::uint8_t v) {
                return static_cast<std::uint8_t>(std::lround(v * t));
            };
            palette.push_back({scale(c.r), scale(c.g), scale(c.b)});
        }
    }
    return palette;
}

} // namespace

std::vector<std::uint8_t> encode_indexed_png(const std::vector<std::uint8_t>& rgba, int side,
                                             const std::vector<Rgb>& base) {
    const std::vector<Rgb> palette = make_palette(base);
    // Remembers the answer for each distinct colour, so that repeated pixels skip the search
    // through the palette.
    std::unordered_map<std::uint32_t, std::uint8_t> nearest;
    auto index_of = [&](const std::uint8_t* p) {
        const std::uint32_t key = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
        if (auto at = nearest.find(key); at != nearest.end()) {
            return at->second;
        }
        std::size_t best = 0;
        long best_d = -1;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const long dr = long{p[0]} - palette[i].r;
            const long dg = long{p[1]} - palette[i].g;
            const long db = long{p[2]} - palette[i].b;
            // Green counts most and blue least, as the eye weighs them.
            const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            // The negative start accepts the first entry; on a tie the earlier entry stays.
            if (best_d < 0 || d < best_d) {
                best_d = d;
                best = i;
            }
        }
        const auto index = static_cast<std::uint8_t>(best);
        nearest.emplace(key, index);
        return index;
    };
    std::vector<std::uint8_t> rows;
    // Each row takes one byte more than its pixels, for the filter type: a side of 480 gives 480 *
    // 481 = 230880 bytes.
    rows.reserve(static_cast<std::size_t>(side) * (side + 1));
    for (int y = 0; y < side; ++y) {
        rows.push_back(0); // no filter
        for (int x = 0; x < side; ++x) {
            rows.push_back(index_of(&rgba[(static_cast<std::size_t>(y) * side + x) * 4]));
        }
    }

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put_u32(header, static_cast<std::uint32_t>(side));
    put_u32(header, static_cast<std::uint32_t>(side));
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8-bit indexes, deflate, no interlace
    put_chunk(out, "IHDR", header);
    std::vector<std::uint8_t> plte;
    for (const Rgb& c : palette) {
        plte.insert(plte.end(), {c.r, c.g, c.b});
    }
    put_chunk(out, "PLTE", plte);
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(12);
    // Sized for the worst case so that the compressed data fits, then cut to the length actually
    // written.
    std::vector<std::uint8_t> packed(libdeflate_zlib_compress_bound(compressor, rows.size()));
    packed.resize(libdeflate_zlib_compress(compressor, rows.data(), rows.size(), packed.data(),
                                           packed.size()));
    libdeflate_free_compressor(compressor);
    put_chunk(out, "IDAT", packed);
    put_chunk(out, "IEND", {});
    return out;
}

} // namespace pictures
