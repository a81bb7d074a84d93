#include "host/png_codec.h"

#include "host/log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <new>
#include <optional>
#include <spng.h>
#include <string>
#include <vector>

namespace host {
namespace {

constexpr std::array<std::uint8_t, 8> k_signature = {137, 80, 78, 71, 13, 10, 26, 10};

// Level 1 is libdeflate's fastest level; saving speed matters more than the last few percent.
constexpr int k_compression_level = 1;

// Largest single non-image chunk the decoder will hold in memory, and the total it may keep
// for text, colour profiles and other side data. Pixels are not counted against these.
constexpr std::size_t k_max_chunk_bytes = 16u << 20;
constexpr std::size_t k_max_chunk_cache_bytes = 32u << 20;

// Chunk header (length, type) and trailer (CRC) around every chunk's data.
constexpr std::size_t k_chunk_overhead = 12;
constexpr std::size_t k_ihdr_data_bytes = 13;

void put_u32(std::uint8_t* out, std::uint32_t value) {
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

std::uint32_t get_u32(const std::uint8_t* in) {
    return std::uint32_t{in[0]} << 24 | std::uint32_t{in[1]} << 16 | std::uint32_t{in[2]} << 8 |
           std::uint32_t{in[3]};
}

// Writes the header of a chunk whose `length` data bytes follow at out + 8, then its CRC after
// them. Returns the position just past the chunk.
std::uint8_t* finish_chunk(std::uint8_t* out, const char (&type)[5], std::size_t length) {
    put_u32(out, static_cast<std::uint32_t>(length));
    std::memcpy(out + 4, type, 4);
    const std::uint32_t crc = libdeflate_crc32(0, out + 4, length + 4);
    put_u32(out + 8 + length, crc);
    return out + 8 + length + 4;
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};

// One compressor per thread: allocating it is cheap but not free, and sharing one would need a
// lock. Returns null when out of memory.
libdeflate_compressor* thread_compressor() {
    thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(k_compression_level));
    return compressor.get();
}

struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngDeleter>;

// A short description of a libspng failure for the caller; the raw code goes to the log.
Error spng_failure(int code, std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    log_warning(std::string("png decode: libspng error ") + std::to_string(code) + ": " +
                spng_strerror(code));
    switch (code) {
    case SPNG_IO_EOF:
    case SPNG_IO_ERROR:
    case SPNG_EOF:
    case SPNG_EIO:
        return fail("png file is truncated");
    case SPNG_EIDAT_TOO_SHORT:
        return fail("png file is damaged: too little image data");
    case SPNG_ESIGNATURE:
        return fail("not a png file");
    case SPNG_ECHUNK_CRC:
        return fail("png file is damaged: checksum mismatch");
    case SPNG_EUSER_WIDTH:
    case SPNG_EUSER_HEIGHT: {
        if (bytes.size() < 24) {
            return fail("png image is over the size limit");
        }
        // The header was read far enough to know the size; name it in the message.
        const std::uint32_t width = get_u32(bytes.data() + 16);
        const std::uint32_t height = get_u32(bytes.data() + 20);
        return fail("png image " + std::to_string(width) + "x" + std::to_string(height) +
                    " is over the " + std::to_string(limits.max_width) + "x" +
                    std::to_string(limits.max_height) + " limit");
    }
    case SPNG_EWIDTH:
    case SPNG_EHEIGHT:
        return fail("png image has an invalid size");
    case SPNG_EIDAT_STREAM:
    case SPNG_EZLIB:
    case SPNG_EFILTER:
        return fail("png file is damaged: broken image data");
    case SPNG_EMEM:
    case SPNG_ECHUNK_LIMITS:
        return fail("png file needs too much memory");
    default: {
        std::string text = spng_strerror(code);
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return fail("png file is damaged: " + text);
    }
    }
}

// Deflate cannot shrink data by more than about 1032 to 1 (a 258-byte match in two bits).
constexpr std::uint64_t k_max_deflate_ratio = 1032;

// The smallest uncompressed image data a PNG with this header can have: one filter byte and
// the packed samples per row. Interlaced files only add to it.
std::uint64_t min_raw_image_bytes(const spng_ihdr& header) {
    std::uint64_t channels = 1;
    switch (header.color_type) {
    case SPNG_COLOR_TYPE_TRUECOLOR:
        channels = 3;
        break;
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
        channels = 2;
        break;
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
        channels = 4;
        break;
    default:
        break;
    }
    const std::uint64_t row_bits = std::uint64_t{header.width} * channels * header.bit_depth;
    return std::uint64_t{header.height} * (1 + (row_bits + 7) / 8);
}

// Whether the chunk list reaches a whole IEND chunk with its CRC. libspng stops once it has
// seen the IEND header, so a file cut inside the last four bytes would otherwise pass.
bool has_complete_end(std::span<const std::uint8_t> bytes) {
    std::size_t at = k_signature.size();
    while (bytes.size() - at >= k_chunk_overhead) {
        const std::uint32_t length = get_u32(bytes.data() + at);
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) {
            return length == 0 &&
                   get_u32(bytes.data() + at + 8) == libdeflate_crc32(0, bytes.data() + at + 4, 4);
        }
        if (length > bytes.size() - at - k_chunk_overhead) {
            return false;
        }
        at += k_chunk_overhead + length;
    }
    return false;
}

} // namespace

Result<std::vector<std::uint8_t>> encode_png(const std::uint8_t* rgba, int width, int height,
                                             RowOrder order) {
    if (rgba == nullptr) {
        return fail("png encode: no pixels");
    }
    if (width <= 0 || height <= 0 || width > k_png_max_encode_side ||
        height > k_png_max_encode_side) {
        return fail("png encode: size " + std::to_string(width) + "x" + std::to_string(height) +
                    " out of range");
    }
    libdeflate_compressor* compressor = thread_compressor();
    if (compressor == nullptr) {
        return fail("png encode: out of memory");
    }

    // The zlib stream holds every row prefixed with its filter byte; 0 means "no filter", which
    // costs nothing to compute and compresses flat-coloured pictures well.
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
    const std::size_t rows = static_cast<std::size_t>(height);
    const std::size_t raw_bytes = rows * (row_bytes + 1);
    std::unique_ptr<std::uint8_t[]> raw(new (std::nothrow) std::uint8_t[raw_bytes]);
    if (!raw) {
        return fail("png encode: out of memory");
    }
    for (std::size_t y = 0; y < rows; ++y) {
        const std::size_t source_row = order == RowOrder::TopDown ? y : rows - 1 - y;
        std::uint8_t* line = raw.get() + y * (row_bytes + 1);
        line[0] = 0;
        std::memcpy(line + 1, rgba + source_row * row_bytes, row_bytes);
    }

    // Signature, IHDR, one IDAT compressed in place, IEND. A single IDAT stays far below the
    // 2^31 chunk size limit even at the largest size: 8192 * 8192 * 4 bytes is 256 MiB.
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor, raw_bytes);
    std::vector<std::uint8_t> out;
    try {
        out.resize(k_signature.size() + k_chunk_overhead + k_ihdr_data_bytes + k_chunk_overhead +
                   bound + k_chunk_overhead);
    } catch (const std::bad_alloc&) {
        return fail("png encode: out of memory");
    }
    std::uint8_t* cursor = out.data();
    std::memcpy(cursor, k_signature.data(), k_signature.size());
    cursor += k_signature.size();

    std::uint8_t* ihdr = cursor + 8;
    put_u32(ihdr, static_cast<std::uint32_t>(width));
    put_u32(ihdr + 4, static_cast<std::uint32_t>(height));
    ihdr[8] = 8;  // bit depth
    ihdr[9] = 6;  // colour type: RGBA
    ihdr[10] = 0; // compression method: zlib
    ihdr[11] = 0; // filter method: the standard five filters
    ihdr[12] = 0; // no interlacing
    cursor = finish_chunk(cursor, "IHDR", k_ihdr_data_bytes);

    const std::size_t compressed =
        libdeflate_zlib_compress(compressor, raw.get(), raw_bytes, cursor + 8, bound);
    if (compressed == 0) {
        return fail("png encode: compression failed");
    }
    cursor = finish_chunk(cursor, "IDAT", compressed);
    cursor = finish_chunk(cursor, "IEND", 0);
    out.resize(static_cast<std::size_t>(cursor - out.data()));
    return out;
}

// Undoes one row's PNG filter in place; `prior` is the row above after its own unfiltering
// (null for the first row). Pixels are 4 bytes.
bool unfilter_row(std::uint8_t type, std::uint8_t* row, const std::uint8_t* prior,
                  std::size_t size) {
    constexpr std::size_t bpp = 4;
    switch (type) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = bpp; i < size; ++i) {
            row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
        }
        return true;
    case 2:
        if (prior) {
            for (std::size_t i = 0; i < size; ++i) {
                row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
            }
        }
        return true;
    case 3:
        for (std::size_t i = 0; i < size; ++i) {
            const unsigned left = i >= bpp ? row[i - bpp] : 0;
            const unsigned up = prior ? prior[i] : 0;
            row[i] = static_cast<std::uint8_t>(row[i] + ((left + up) >> 1));
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < size; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int b = prior ? prior[i] : 0;
            const int c = i >= bpp && prior ? prior[i - bpp] : 0;
            const int p = a + b - c;
            const int pa = std::abs(p - a);
            const int pb = std::abs(p - b);
            const int pc = std::abs(p - c);
            const int pred = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
            row[i] = static_cast<std::uint8_t>(row[i] + pred);
        }
        return true;
    default:
        return false;
    }
}

// The common case of the app's own files, decoded with libdeflate, which inflates several
// times faster than zlib: 8-bit RGBA, not interlaced, only IHDR, IDAT, IEND and ancillary
// chunks, every CRC and the zlib checksum verified. Anything else (or anything odd) returns
// nothing, and the general decoder below reads the file and reports its faults.
std::optional<DecodedImage> decode_plain_rgba8(std::span<const std::uint8_t> bytes, RowOrder order,
                                               const DecodeLimits& limits) {
    std::size_t at = k_signature.size();
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> zdata;
    bool seen_header = false;
    bool in_data = false;
    bool data_done = false;
    for (;;) {
        if (bytes.size() - at < k_chunk_overhead) {
            return std::nullopt;
        }
        const std::uint32_t length = get_u32(bytes.data() + at);
        if (length > k_max_chunk_bytes || length > bytes.size() - at - k_chunk_overhead) {
            return std::nullopt;
        }
        const std::uint8_t* type = bytes.data() + at + 4;
        const std::uint8_t* body = type + 4;
        if (get_u32(body + length) != libdeflate_crc32(0, type, length + 4)) {
            return std::nullopt;
        }
        at += k_chunk_overhead + length;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (seen_header || length != 13) {
                return std::nullopt;
            }
            seen_header = true;
            width = get_u32(body);
            height = get_u32(body + 4);
            // Bit depth 8, colour type 6, deflate, standard filters, no interlacing.
            if (body[8] != 8 || body[9] != 6 || body[10] != 0 || body[11] != 0 || body[12] != 0) {
                return std::nullopt;
            }
            if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(limits.max_width) ||
                height > static_cast<std::uint32_t>(limits.max_height)) {
                return std::nullopt;
            }
        } else if (!seen_header) {
            return std::nullopt;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (data_done) {
                return std::nullopt;
            }
            in_data = true;
            zdata.insert(zdata.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            if (length != 0 || !in_data) {
                return std::nullopt;
            }
            break;
        } else if ((type[0] & 0x20) == 0) {
            return std::nullopt; // a critical chunk this path does not handle (PLTE and so on)
        } else {
            data_done = data_done || in_data;
        }
    }
    const std::size_t row_bytes = std::size_t{width} * 4;
    const std::size_t stride = row_bytes + 1;
    const std::uint64_t raw_size = std::uint64_t{height} * stride;
    if (raw_size > zdata.size() * k_max_deflate_ratio + 64) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> raw;
    DecodedImage image;
    try {
        raw.resize(static_cast<std::size_t>(raw_size));
        image.rgba.resize(row_bytes * height);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    struct Decompressor {
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        ~Decompressor() {
            if (d) {
                libdeflate_free_decompressor(d);
            }
        }
    } inflater;
    if (!inflater.d ||
        libdeflate_zlib_decompress(inflater.d, zdata.data(), zdata.size(), raw.data(), raw.size(),
                                   nullptr) != LIBDEFLATE_SUCCESS) {
        return std::nullopt;
    }
    const std::uint8_t* prior = nullptr;
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + std::size_t{y} * stride;
        if (!unfilter_row(row[0], row + 1, prior, row_bytes)) {
            return std::nullopt;
        }
        prior = row + 1;
        const std::size_t target = order == RowOrder::TopDown ? y : height - 1 - y;
        std::memcpy(image.rgba.data() + target * row_bytes, row + 1, row_bytes);
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    return image;
}

namespace {
std::atomic<std::uint64_t> g_decodes{0};
} // namespace

std::uint64_t png_decode_count() {
    return g_decodes.load(std::memory_order_relaxed);
}

Result<DecodedImage> decode_png(std::span<const std::uint8_t> bytes, RowOrder order,
                                const DecodeLimits& limits) {
    g_decodes.fetch_add(1, std::memory_order_relaxed);
    if (bytes.empty()) {
        return fail("png file is empty");
    }
    if (bytes.size() > limits.max_file_bytes) {
        return fail("png file of " + std::to_string(bytes.size()) + " bytes is over the " +
                    std::to_string(limits.max_file_bytes) + " byte limit");
    }
    if (limits.max_width <= 0 || limits.max_height <= 0) {
        return fail("png decode limits are invalid");
    }
    if (bytes.size() < k_signature.size() ||
        !std::equal(k_signature.begin(), k_signature.end(), bytes.begin())) {
        return fail("not a png file");
    }
    if (auto plain = decode_plain_rgba8(bytes, order, limits)) {
        return std::move(*plain);
    }

    SpngContext ctx(spng_ctx_new(0));
    if (!ctx) {
        return fail("png decode: out of memory");
    }
    // Damaged chunks of any kind fail the decode rather than being skipped or trusted.
    int ret = spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    if (ret == 0) {
        ret = spng_set_image_limits(ctx.get(), static_cast<std::uint32_t>(limits.max_width),
                                    static_cast<std::uint32_t>(limits.max_height));
    }
    if (ret == 0) {
        ret = spng_set_chunk_limits(ctx.get(), k_max_chunk_bytes, k_max_chunk_cache_bytes);
    }
    if (ret == 0) {
        // libspng only reads from the buffer; the parameter is not const in its interface.
        ret = spng_set_png_buffer(ctx.get(), const_cast<std::uint8_t*>(bytes.data()), bytes.size());
    }
    spng_ihdr header{};
    if (ret == 0) {
        ret = spng_get_ihdr(ctx.get(), &header);
    }
    if (ret != 0) {
        return spng_failure(ret, bytes, limits);
    }
    // A small file whose header claims a large picture would otherwise cost the full pixel
    // buffer before the missing data is noticed.
    if (min_raw_image_bytes(header) > bytes.size() * k_max_deflate_ratio) {
        return fail("png file is too small for a " + std::to_string(header.width) + "x" +
                    std::to_string(header.height) + " image");
    }
    std::size_t image_bytes = 0;
    ret = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &image_bytes);
    if (ret == 0) {
        ret = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8,
                                SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
    }
    if (ret != 0) {
        return spng_failure(ret, bytes, limits);
    }

    DecodedImage image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    const std::size_t row_bytes = static_cast<std::size_t>(image.width) * 4;
    const std::size_t rows = static_cast<std::size_t>(image.height);
    if (image_bytes != row_bytes * rows) {
        return fail("png decode: unexpected image size");
    }
    try {
        image.rgba.resize(image_bytes);
    } catch (const std::bad_alloc&) {
        return fail("png decode: out of memory");
    }

    // Rows arrive top to bottom (interlaced files visit each row several times); each one is
    // written straight to its place in the requested order, so no flip pass is needed.
    for (;;) {
        spng_row_info row{};
        ret = spng_get_row_info(ctx.get(), &row);
        if (ret != 0) {
            break;
        }
        if (row.row_num >= rows) {
            return fail("png decode: row out of range");
        }
        const std::size_t target =
            order == RowOrder::TopDown ? row.row_num : rows - 1 - row.row_num;
        ret = spng_decode_row(ctx.get(), image.rgba.data() + target * row_bytes, row_bytes);
        if (ret != 0) {
            break;
        }
    }
    // Read on to the end marker, so a file cut short after its pixels, or with damaged
    // chunks after them, is still caught.
    if (ret == SPNG_EOI) {
        ret = spng_decode_chunks(ctx.get());
    }
    if (ret != 0) {
        return spng_failure(ret, bytes, limits);
    }
    if (!has_complete_end(bytes)) {
        return fail("png file is truncated");
    }
    return image;
}

Result<ImageSize> png_size(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t k_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk: length 13, type, width and height big-endian.
    if (bytes.size() < 24 || !std::equal(k_signature, k_signature + 8, bytes.begin()) ||
        !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
        return fail("not a PNG header");
    }
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        return fail("PNG header with a bad size");
    }
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

} // namespace host
