#pragma once

// PNG files to and from 8-bit RGBA pixels.
//
// The encoder writes colour type 6 (RGBA), bit depth 8, no row filtering and a fast zlib
// stream: pictures are saved often and must be saved quickly. It keeps no shared state, so it
// may run on any thread. The decoder reads any PNG colour type and bit depth and turns it into
// 8-bit RGBA; broken, truncated or oversized files come back as errors.

#include "host/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace host {

// How rows are laid out in memory. TopDown: the first row in memory is the top of the picture
// (the order inside PNG files). BottomUp: the first row in memory is the bottom row (the order
// of our textures).
enum class RowOrder { TopDown, BottomUp };

// The largest picture and file the decoder accepts.
struct DecodeLimits {
    int max_width = 8192;
    int max_height = 8192;
    std::size_t max_file_bytes = 64u << 20;
};

// 8-bit RGBA pixels, width * height * 4 bytes, rows in the order asked for.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The largest width or height the encoder writes.
inline constexpr int k_png_max_encode_side = 8192;

// Encodes width * height RGBA pixels (rows laid out in `order`, no padding) as a PNG file.
// Fails for a null pointer or a width or height outside 1..k_png_max_encode_side.
[[nodiscard]] Result<std::vector<std::uint8_t>> encode_png(const std::uint8_t* rgba, int width,
                                                           int height, RowOrder order);

// The width and height a PNG file declares in its header, read without decoding; fails when
// the bytes do not start with a PNG signature and header.
struct ImageSize {
    int width = 0;
    int height = 0;
};
[[nodiscard]] Result<ImageSize> png_size(std::span<const std::uint8_t> bytes);

// Decodes a whole PNG file held in memory into 8-bit RGBA with rows in `order`.
[[nodiscard]] Result<DecodedImage> decode_png(std::span<const std::uint8_t> bytes, RowOrder order,
                                              const DecodeLimits& limits = {});

// How many times decode_png has been asked to decode in this process, on any thread: what
// benchmarks and tests read to see that a picture is not decoded again.
[[nodiscard]] std::uint64_t png_decode_count();

} // namespace host
