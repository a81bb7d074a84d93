/*
 * Tests encode_png and decode_png with round trips and with files assembled by hand. The helpers
 * write chunks, checksums and uncompressed zlib data, so a test can pick the colour type, bit
 * depth, interlacing, row filters or damage it needs. Pictures come from a formula that tells
 * pixels, rows and channels apart, and results are compared byte for byte in top-down and
 * bottom-up row order. Damaged input must come back as an error result, and the log is silenced
 * while those tests run.
 */
#include "host/log.h"
#include "host/png_codec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// --- A tiny PNG writer for inputs our encoder never produces. ---------------------------------

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    // The register starts as all ones and is inverted at the end, as PNG's chunk checksum
    // requires; leaving out either step gives a value that a decoder rejects.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // Works without a branch: 0u - 1u is all ones and lets the polynomial through, 0u - 0u
            // is zero and masks it out. Bits are taken lowest first, which is why the register
            // shifts right.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Most significant byte first, the order PNG uses for lengths, sizes and checksums: 13 becomes 0,
// 0, 0, 13. The checksum that ends a zlib stream has the same order.
void put_u32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Reads four bytes without a range check, so the caller must know that at + 3 is inside the
// buffer.
std::uint32_t get_u32(const Bytes& in, std::size_t at) {
    return std::uint32_t{in[at]} << 24 | std::uint32_t{in[at + 1]} << 16 |
           std::uint32_t{in[at + 2]} << 8 | std::uint32_t{in[at + 3]};
}

// The length field counts the data alone, while the checksum covers type and data but not the
// length. An empty IEND therefore takes 4 + 4 + 0 + 4 = 12 bytes. `type` must have at least four
// characters, since exactly four are copied.
void add_chunk(Bytes& png, const char* type, const Bytes& data) {
    put_u32(png, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, so the checksum starts at the type.
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put_u32(png, crc32(png.data() + start, png.size() - start));
}

// A zlib stream made of stored (uncompressed) deflate blocks.
Bytes zlib_stored(const Bytes& raw) {
    Bytes z = {0x78, 0x01};
    std::size_t pos = 0;
    // Runs at least once, so empty input still yields one final block of length 0 and a complete
    // stream.
    do {
        // A stored block has a 16-bit length field, so longer data is spread over several blocks
        // and only the last one carries the final flag.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        // The first byte holds the final flag, with the block type bits left 0 for "stored".
        // Length and its complement follow, low byte first, unlike PNG's own numbers: n = 7 gives
        // 7, 0, 0xF8, 0xFF.
        z.insert(z.end(), {static_cast<std::uint8_t>(last), static_cast<std::uint8_t>(n),
                           static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(~n),
                           static_cast<std::uint8_t>(~n >> 8)});
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    // Adler-32 over the uncompressed bytes: `a` sums the bytes starting from 1, `b` sums the
    // running values of `a`, and `b` ends up in the high half. A single byte 1 gives a = 2, b = 2
    // and so 0x00020002.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put_u32(z, b << 16 | a);
    return z;
}

struct Chunk {
    const char* type;
    Bytes data;
};

// Nothing here is checked for consistency, so a test can describe a file whose header and data
// disagree. The cases fill it by position, so a new or moved field shifts the meaning of their
// initialisers.
struct PngParts {
    std::uint32_t width;
    std::uint32_t height;
    std::uint8_t bit_depth;
    std::uint8_t color_type;
    std::uint8_t interlace = 0;
    Bytes scanlines;                  // filter byte + packed samples per row
    std::vector<Chunk> before_idat{}; // PLTE, tRNS
};

Bytes ihdr_data(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t type,
                std::uint8_t interlace = 0) {
    Bytes data;
    put_u32(data, width);
    put_u32(data, height);
    // The two zeros are the compression and filter methods, for which PNG defines only 0. With
    // them the data is 13 bytes long.
    data.insert(data.end(), {depth, type, 0, 0, interlace});
    return data;
}

Bytes build_png(const PngParts& parts) {
    Bytes png = {137, 80, 78, 71, 13, 10, 26, 10};
    add_chunk(
        png, "IHDR",
        ihdr_data(parts.width, parts.height, parts.bit_depth, parts.color_type, parts.interlace));
    // Palette and transparency have to come before the pixel data they apply to, so these chunks
    // go between IHDR and IDAT in the order given.
    for (const Chunk& chunk : parts.before_idat) {
        add_chunk(png, chunk.type, chunk.data);
    }
    add_chunk(png, "IDAT", zlib_stored(parts.scanlines));
    add_chunk(png, "IEND", {});
    return png;
}

// Offset of the first chunk of `type`, at its length field.
std::size_t find_chunk(const Bytes& png, const char* type) {
    // Chunks start after the 8-byte signature.
    std::size_t at = 8;
    while (at + 8 <= png.size()) {
        if (std::memcmp(png.data() + at + 4, type, 4) == 0) {
            return at;
        }
        // Skips length, type and checksum (12 bytes) plus the data. IHDR with 13 data bytes at
        // offset 8 leads to the next chunk at 33.
        at += 12 + get_u32(png, at);
    }
    // Fails the test without stopping it, and the returned 0 is not the offset of a chunk.
    ADD_FAILURE() << "no " << type << " chunk";
    return 0;
}

// --- Pictures. ---------------------------------------------------------------------------------

constexpr int k_width = 5;
// Width and height differ, so mixing them up cannot pass the size checks.
constexpr int k_height = 3;

// Every pixel different in every channel, alpha 0 included, so a swapped row, channel or a
// premultiplication shows up.
Bytes distinct_picture(int width, int height, int seed = 0) {
    Bytes rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The multipliers are odd, so a channel repeats only after 256 pixels; larger pictures
            // repeat from there on. Pixel 0 with seed 0 has alpha 0 next to a red of 3, so a codec
            // that multiplied colour by alpha would lose the red.
            const int i = y * width + x + seed;
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>(i * 17 + 3), static_cast<std::uint8_t>(i * 29),
                         static_cast<std::uint8_t>(255 - i * 13),
                         static_cast<std::uint8_t>(i * 37)});
        }
    }
    return rgba;
}

Bytes flip_rows(const Bytes& rgba, int width) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    Bytes out;
    // The comparison comes before the decrement, so the unsigned counter goes 2, 1, 0 for three
    // rows and stops without being used after wrapping.
    for (std::size_t y = rgba.size() / row; y-- > 0;) {
        out.insert(out.end(), rgba.begin() + y * row, rgba.begin() + (y + 1) * row);
    }
    return out;
}

// Despite its name it lets the test go on: a failed encode is recorded and an empty buffer is
// returned. Callers that index into the result must check its size first.
Bytes encode_or_die(const Bytes& rgba, int width, int height, host::RowOrder order) {
    auto png = host::encode_png(rgba.data(), width, height, order);
    EXPECT_TRUE(png.ok()) << (png.ok() ? "" : png.error());
    return png.ok() ? *png : Bytes{};
}

// --- Round trips. -------------------------------------------------------------------------------

TEST(PngCodec, RoundTripKeepsPixelsInBothRowOrders) {
    const Bytes picture = distinct_picture(k_width, k_height);
    const Bytes picture_flipped = flip_rows(picture, k_width);

    const Bytes from_top_down = encode_or_die(picture, k_width, k_height, host::RowOrder::TopDown);
    auto top_down = host::decode_png(from_top_down, host::RowOrder::TopDown);
    auto bottom_up = host::decode_png(from_top_down, host::RowOrder::BottomUp);
    ASSERT_TRUE(top_down.ok()) << top_down.error();
    ASSERT_TRUE(bottom_up.ok()) << bottom_up.error();
    EXPECT_EQ(top_down->width, k_width);
    EXPECT_EQ(top_down->height, k_height);
    EXPECT_EQ(top_down->rgba, picture);
    EXPECT_EQ(bottom_up->rgba, picture_flipped);

    const std::size_t row = k_width * 4;
    // Checks the orientation without flip_rows, so an error in that helper cannot hide one in the
    // decoder: the first row top-down is the last row bottom-up.
    EXPECT_TRUE(std::equal(top_down->rgba.begin(), top_down->rgba.begin() + row,
                           bottom_up->rgba.end() - row));

    // Memory holding the picture bottom-up must give the same file as the top-down layout.
    const Bytes from_bottom_up =
        encode_or_die(picture_flipped, k_width, k_height, host::RowOrder::BottomUp);
    EXPECT_EQ(from_bottom_up, from_top_down);
    auto again = host::decode_png(from_bottom_up, host::RowOrder::BottomUp);
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(again->rgba, picture_flipped);
}

TEST(PngCodec, EncodeWritesRgba8File) {
    const Bytes png = encode_or_die(distinct_picture(k_width, k_height), k_width, k_height,
                                    host::RowOrder::TopDown);
    // Signature 8, IHDR 25 (4 length, 4 type, 13 data, 4 checksum) and IEND 12. The assertion
    // keeps the iterator ranges below inside the buffer.
    ASSERT_GT(png.size(), 8u + 25u + 12u);
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), (Bytes{137, 80, 78, 71, 13, 10, 26, 10}));
    // The whole IHDR chunk is compared, checksum included: 8 bits for each channel, colour type 6
    // (RGBA), not interlaced.
    EXPECT_EQ(Bytes(png.begin() + 8, png.begin() + 33), [] {
        Bytes ihdr;
        add_chunk(ihdr, "IHDR", ihdr_data(k_width, k_height, 8, 6));
        return ihdr;
    }());
    Bytes iend;
    add_chunk(iend, "IEND", {});
    EXPECT_EQ(Bytes(png.end() - 12, png.end()), iend);
}

TEST(PngCodec, EncodeAcceptsLargestSideAndRejectsBadSizes) {
    // One pixel longer than the largest side, so the over-limit cases below still point at enough
    // memory. All bytes are equal, so the same buffer serves as a row or a column and the row
    // order makes no difference to the result.
    const Bytes line(static_cast<std::size_t>(host::k_png_max_encode_side + 1) * 4, 200);
    for (auto [width, height] :
         {std::pair{host::k_png_max_encode_side, 1}, std::pair{1, host::k_png_max_encode_side}}) {
        const Bytes png = encode_or_die(line, width, height, host::RowOrder::BottomUp);
        auto image = host::decode_png(png, host::RowOrder::TopDown);
        ASSERT_TRUE(image.ok()) << image.error();
        // Drops the 4 bytes of the one extra pixel.
        EXPECT_EQ(image->rgba, Bytes(line.begin(), line.end() - 4));
    }

    struct Case {
        const char* name;
        int width;
        int height;
        bool null_pixels = false;
    };
    const Case cases[] = {
        {"zero width", 0, 1},
        {"zero height", 1, 0},
        {"negative width", -1, 1},
        {"negative height", 1, -5},
        {"width over limit", host::k_png_max_encode_side + 1, 1},
        {"height over limit", 1, host::k_png_max_encode_side + 1},
        {"no pixels", 1, 1, true},
    };
    for (const Case& c : cases) {
        auto png = host::encode_png(c.null_pixels ? nullptr : line.data(), c.width, c.height,
                                    host::RowOrder::TopDown);
        ASSERT_FALSE(png.ok()) << c.name;
        EXPECT_FALSE(png.error().empty()) << c.name;
    }
}

TEST(PngCodec, EncodeOnParallelThreadsGivesEachItsOwnPicture) {
    constexpr int k_threads = 4;
    constexpr int k_side = 64;
    std::vector<Bytes> pictures;
    for (int t = 0; t < k_threads; ++t) {
        // Seeds 1000 apart start the formula at different points of its 256-pixel cycle (0, 232,
        // 208, 184), so no two threads have the same picture.
        pictures.push_back(distinct_picture(k_side, k_side, t * 1000));
    }
    // Sized before the threads start, so the elements stay in place while they are written. Each
    // thread touches only its own element and needs no lock.
    std::vector<Bytes> files(k_threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < k_threads; ++t) {
        // `t` is captured by value because the loop goes on changing it; the vectors are captured
        // by reference and outlive the threads.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 25; ++round) {
                auto png =
                    host::encode_png(pictures[t].data(), k_side, k_side, host::RowOrder::TopDown);
                if (png.ok()) {
                    files[t] = std::move(*png);
                }
            }
        });
    }
    // Joining comes before the results are read, which makes the threads' writes visible here.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < k_threads; ++t) {
        auto image = host::decode_png(files[t], host::RowOrder::TopDown);
        ASSERT_TRUE(image.ok()) << image.error();
        EXPECT_EQ(image->rgba, pictures[t]) << "thread " << t;
    }
}

TEST(PngCodec, LimitsAreInclusive) {
    const Bytes png = encode_or_die(distinct_picture(k_width, k_height), k_width, k_height,
                                    host::RowOrder::TopDown);
    // Width, height and file size each sit exactly on their limit. The bad inputs further down
    // include a height and a file size limit lowered by one, which must fail.
    const host::DecodeLimits exact{k_width, k_height, png.size()};
    auto image = host::decode_png(png, host::RowOrder::TopDown, exact);
    EXPECT_TRUE(image.ok()) << image.error();
}

// --- Other colour types and bit depths. ---------------------------------------------------------

TEST(PngCodec, DecodesEveryColorTypeToRgba8) {
    struct Case {
        const char* name;
        PngParts parts;
        Bytes expected; // 2x2 RGBA, top row first
    };
    // Samples of 16 bits come out as 8, 0x1234 as 0x12, but transparency is matched on all 16:
    // 0x1234 turns clear while 0x1235, also shown as 0x12, stays opaque. Small samples are packed
    // from the high bit down, so 0b1011'0000 at 2 bits holds palette entries 2 and 3. Palette
    // entries beyond the end of tRNS are opaque, like entry 2 in the 8-bit palette case.
    const Case cases[] = {
        {"grey 8-bit",
         {2, 2, 8, 0, 0, {0, 0x00, 0xFF, 0, 0x80, 0x40}},
         {0, 0, 0, 255, 255, 255, 255, 255, 128, 128, 128, 255, 64, 64, 64, 255}},
        {"grey 1-bit",
         {2, 2, 1, 0, 0, {0, 0b1000'0000, 0, 0b0100'0000}},
         {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"grey 8-bit with transparent grey",
         {2, 2, 8, 0, 0, {0, 7, 8, 0, 8, 7}, {{"tRNS", {0, 7}}}},
         {7, 7, 7, 0, 8, 8, 8, 255, 8, 8, 8, 255, 7, 7, 7, 0}},
        {"grey 16-bit with transparent grey",
         {2,
          2,
          16,
          0,
          0,
          {0, 0x12, 0x34, 0xFF, 0xFF, 0, 0x00, 0x00, 0x12, 0x35},
          {{"tRNS", {0x12, 0x34}}}},
         {0x12, 0x12, 0x12, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0x12, 0x12, 0x12, 255}},
        {"grey and alpha 8-bit",
         {2, 2, 8, 4, 0, {0, 10, 20, 30, 40, 0, 50, 60, 70, 80}},
         {10, 10, 10, 20, 30, 30, 30, 40, 50, 50, 50, 60, 70, 70, 70, 80}},
        {"rgb 8-bit with transparent colour",
         {2,
          2,
          8,
          2,
          0,
          {0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 1, 2, 3},
          {{"tRNS", {0, 1, 0, 2, 0, 3}}}},
         {1, 2, 3, 0, 4, 5, 6, 255, 7, 8, 9, 255, 1, 2, 3, 0}},
        {"rgb 16-bit",
         {2, 2, 16, 2, 0, {0,    0xFF, 0xFF, 0x00, 0x00, 0x12, 0x34, 0x80, 0x00,
                           0x00, 0x01, 0xFF, 0xFF, 0,    0x00, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
         {0xFF, 0x00, 0x12, 255, 0x80, 0x00, 0xFF, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"rgba 16-bit",
         {2, 2, 16, 6, 0, {0,    0xFF, 0xFF, 0x00, 0x00, 0x12, 0x34, 0x00, 0x00, 0x80, 0x00, 0x00,
                           0x01, 0xFF, 0xFF, 0x12, 0x34, 0,    0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00,
                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
         {0xFF, 0x00, 0x12, 0x00, 0x80, 0x00, 0xFF, 0x12, 0, 255, 0, 255, 255, 255, 255, 255}},
        {"palette 8-bit with transparency",
         {2,
          2,
          8,
          3,
          0,
          {0, 0, 1, 0, 2, 1},
          {{"PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255}}, {"tRNS", {0, 128}}}},
         {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255, 0, 255, 0, 128}},
        {"palette 2-bit",
         {2,
          2,
          2,
          3,
          0,
          {0, 0b0001'0000, 0, 0b1011'0000},
          {{"PLTE", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}}}},
         {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255}},
        {"rgb 8-bit interlaced",
         // Adam7 on 2x2: pass 1 holds (0,0), pass 6 holds (1,0), pass 7 holds the second row.
         {2, 2, 8, 2, 1, {0, 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12}},
         {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}},
    };
    for (const Case& c : cases) {
        const Bytes png = build_png(c.parts);
        auto top_down = host::decode_png(png, host::RowOrder::TopDown);
        ASSERT_TRUE(top_down.ok()) << c.name << ": " << top_down.error();
        EXPECT_EQ(top_down->width, 2) << c.name;
        EXPECT_EQ(top_down->height, 2) << c.name;
        EXPECT_EQ(top_down->rgba, c.expected) << c.name;

        auto bottom_up = host::decode_png(png, host::RowOrder::BottomUp);
        ASSERT_TRUE(bottom_up.ok()) << c.name << ": " << bottom_up.error();
        EXPECT_EQ(bottom_up->rgba, flip_rows(c.expected, 2)) << c.name;
    }
}

// --- Bad inputs. --------------------------------------------------------------------------------

Bytes truncated(Bytes png, std::size_t size) {
    png.resize(size);
    return png;
}

Bytes with_byte_flipped(Bytes png, std::size_t at) {
    // XOR with a nonzero value always changes the byte, whatever it was.
    png[at] ^= 0x5A;
    return png;
}

// Changes one byte inside a chunk's data and writes a matching CRC, so only checks on the data
// itself can notice.
Bytes with_chunk_byte_changed(Bytes png, std::size_t chunk, std::size_t at) {
    const std::size_t length = get_u32(png, chunk);
    // Data starts 8 bytes after the chunk's offset, behind length and type. `at` counts from there
    // and must be below the chunk's length.
    png[chunk + 8 + at] ^= 0x5A;
    // Covers the four type bytes plus the changed data, the same span that add_chunk uses.
    const std::uint32_t crc = crc32(png.data() + chunk + 4, length + 4);
    Bytes crc_bytes;
    put_u32(crc_bytes, crc);
    std::copy(crc_bytes.begin(), crc_bytes.end(), png.begin() + chunk + 8 + length);
    return png;
}

// Discards log lines while alive.
class QuietLog {
public:
    // Setting a sink returns the one before it, which is kept so the destructor can put it back.
    QuietLog() : m_previous(host::set_log_sink([](std::string_view) {})) {}
    ~QuietLog() { host::set_log_sink(m_previous); }
    // A copy would restore the old sink when it is destroyed, while the original is still meant to
    // be silencing the log.
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    host::LogSink m_previous;
};

TEST(PngCodec, BadInputsGiveAnErrorAndNoCrash) {
    const Bytes good = encode_or_die(distinct_picture(k_width, k_height), k_width, k_height,
                                     host::RowOrder::TopDown);
    const std::size_t idat = find_chunk(good, "IDAT");
    const std::size_t idat_length = get_u32(good, idat);

    // A 2x2 RGB file whose pixels are valid except where a case says otherwise.
    const Bytes rgb_rows = {0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12};
    auto rgb_png = [&](std::uint32_t width, std::uint32_t height, Bytes rows) {
        return build_png({width, height, 8, 2, 0, std::move(rows)});
    };
    // The chunk checksums are correct, so the decoder gets past them and has to notice the bad
    // compressed data itself.
    Bytes garbage_idat = {137, 80, 78, 71, 13, 10, 26, 10};
    add_chunk(garbage_idat, "IHDR", ihdr_data(2, 2, 8, 2));
    add_chunk(garbage_idat, "IDAT", {0x78, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x12});
    add_chunk(garbage_idat, "IEND", {});

    struct Case {
        const char* name;
        Bytes bytes;
        const char* expected_error; // a word the message must contain
        host::DecodeLimits limits = {};
    };
    // Offsets are built from the chunk layout. 8 + 8 + 13 = 29 is the first checksum byte of IHDR:
    // signature, length and type, data. Changing data byte idat_length - 1 hits the end of the
    // zlib checksum, with the chunk's own checksum made to match. Seven bytes of rgb_rows are one
    // complete row, a filter byte and two RGB pixels, where the header promises two. The
    // 9000-pixel case carries all its row data, so only its width is wrong.
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"7 bytes of signature", truncated(good, 7), "not a png"},
        {"signature only", truncated(good, 8), "truncated"},
        {"not a png", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}, "not a png"},
        {"truncated in ihdr", truncated(good, 8 + 8 + 6), "truncated"},
        {"truncated in idat", truncated(good, idat + 8 + idat_length / 2), "truncated"},
        {"no iend", truncated(good, good.size() - 12), "truncated"},
        {"bad crc in ihdr", with_byte_flipped(good, 8 + 8 + 13), "checksum"},
        {"bad crc in idat", with_byte_flipped(good, idat + 8 + idat_length), "checksum"},
        {"zlib checksum wrong", with_chunk_byte_changed(good, idat, idat_length - 1), "damaged"},
        {"broken deflate stream", garbage_idat, "damaged"},
        {"too few rows", rgb_png(2, 2, Bytes(rgb_rows.begin(), rgb_rows.begin() + 7)), "damaged"},
        {"width 9000 over the limit", rgb_png(9000, 1, Bytes(1 + 9000 * 3, 0)), "limit"},
        {"height over a lower limit", good, "limit", {k_width, k_height - 1}},
        {"width 0", rgb_png(0, 2, rgb_rows), "size"},
        {"huge header, tiny file", rgb_png(8192, 8192, rgb_rows), "too small"},
        {"palette without PLTE", build_png({2, 2, 8, 3, 0, {0, 0, 0, 0, 0, 0}}), "damaged"},
        {"file over max_file_bytes", good, "byte limit", {8192, 8192, good.size() - 1}},
    };
    // Failures log libspng's own code; keep that out of the test output.
    const QuietLog quiet;
    for (const Case& c : cases) {
        auto image = host::decode_png(c.bytes, host::RowOrder::BottomUp, c.limits);
        ASSERT_FALSE(image.ok()) << c.name;
        // Ties the test to the wording of the decoder's messages: each must still contain its
        // word, which shows that the intended check refused the input and not some other one.
        EXPECT_NE(image.error().find(c.expected_error), std::string::npos)
            << c.name << ": " << image.error();
    }
}

TEST(PngCodec, EveryCutAndEveryChangedByteIsRejected) {
    const QuietLog quiet;
    // Two different kinds of file: the encoder's own RGBA output, and an interlaced 2-bit palette
    // file with PLTE and tRNS chunks, so cuts and changes also fall in those.
    const Bytes files[] = {
        encode_or_die(distinct_picture(k_width, k_height), k_width, k_height,
                      host::RowOrder::TopDown),
        build_png({2,
                   2,
                   2,
                   3,
                   1,
                   {0, 0b0100'0000, 0, 0b0001'0000, 0, 0b1011'0000},
                   {{"PLTE", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, {"tRNS", {0, 9}}}}),
    };
    for (const Bytes& file : files) {
        // The untouched file has to decode first, or the rejections below would prove nothing.
        ASSERT_TRUE(host::decode_png(file, host::RowOrder::TopDown).ok());
        // Starts with an empty file and ends one byte short of the whole, so cuts inside IEND
        // count as well.
        for (std::size_t size = 0; size < file.size(); ++size) {
            EXPECT_FALSE(host::decode_png(truncated(file, size), host::RowOrder::TopDown).ok())
                << "cut at " << size;
        }
        for (std::size_t at = 0; at < file.size(); ++at) {
            EXPECT_FALSE(
                host::decode_png(with_byte_flipped(file, at), host::RowOrder::BottomUp).ok())
                << "byte " << at << " changed";
        }
    }
}

} // namespace

namespace {

// PNG's forward filter of one RGBA row against the row above (empty for the first row).
Bytes filter_row(int type, const Bytes& row, const Bytes& prior) {
    // The filter type leads the row, so 28 bytes of pixels become 29.
    Bytes out{static_cast<std::uint8_t>(type)};
    for (std::size_t i = 0; i < row.size(); ++i) {
        // `a` is the same channel one pixel to the left, `b` the byte above and `c` the one above
        // to the left. Neighbours outside the picture count as 0.
        const int a = i >= 4 ? row[i - 4] : 0;
        const int b = prior.empty() ? 0 : prior[i];
        const int c = i >= 4 && !prior.empty() ? prior[i - 4] : 0;
        int predicted = 0;
        switch (type) {
        case 1:
            predicted = a;
            break;
        case 2:
            predicted = b;
            break;
        case 3:
            // The sum is an int and does not wrap at 256: 200 and 100 average to 150.
            predicted = (a + b) / 2;
            break;
        case 4: {
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            // Picks the neighbour closest to a + b - c; ties go to a, then b, and the order
            // matters because the decoder must choose alike. With a = 10, b = 20, c = 5 the
            // estimate is 25, the distances are 15, 5 and 20, and b is taken.
            predicted = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
            break;
        }
        default:
            break;
        }
        // Predictions use unfiltered bytes, as the decoder has those again by the time it reaches
        // this one. The difference wraps modulo 256: 3 - 5 is stored as 254.
        out.push_back(static_cast<std::uint8_t>(row[i] - predicted));
    }
    return out;
}

} // namespace

// Files of other encoders filter their rows; every filter type, and a file whose data is
// split over several chunks with an ancillary chunk before it, decode to the exact pixels.
TEST(PngCodec, RgbaRowsOfEveryFilterTypeDecodeExactly) {
    constexpr int w = 7, h = 4;
    const Bytes pixels = distinct_picture(w, h, 5);
    const std::size_t row_bytes = w * 4;
    auto row_of = [&](int y) {
        return Bytes(pixels.begin() + y * row_bytes, pixels.begin() + (y + 1) * row_bytes);
    };
    struct Case {
        const char* name;
        std::vector<int> filters; // one per row
    };
    // Filters that look up are used on the first row too, where nothing lies above: "up" then
    // leaves the bytes as they are and "paeth" acts like "sub". The mixed case changes the filter
    // on every row, so the decoder has to read it afresh each time.
    const Case cases[] = {{"none", {0, 0, 0, 0}},  {"sub", {1, 1, 1, 1}},
                          {"up", {2, 2, 2, 2}},    {"average", {3, 3, 3, 3}},
                          {"paeth", {4, 4, 4, 4}}, {"mixed", {4, 3, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes scanlines;
        for (int y = 0; y < h; ++y) {
            // The row above is passed unfiltered, and as an empty buffer for the first row.
            const Bytes f = filter_row(c.filters[y], row_of(y), y > 0 ? row_of(y - 1) : Bytes{});
            scanlines.insert(scanlines.end(), f.begin(), f.end());
        }
        const Bytes png = build_png({w, h, 8, 6, 0, scanlines, {{"tEXt", {'a', 0, 'b'}}}});
        auto decoded = host::decode_png(png, host::RowOrder::TopDown);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded->rgba, pixels);

        // The same data over two IDAT chunks.
        const Bytes z = zlib_stored(scanlines);
        Bytes split = {137, 80, 78, 71, 13, 10, 26, 10};
        add_chunk(split, "IHDR", ihdr_data(w, h, 8, 6));
        // Four rows of 29 bytes make a stream of 2 + 5 + 116 + 4 = 127 bytes, cut after 63. The
        // cut falls in the middle of a row, so the decoder has to join the chunks before it can
        // unpack them.
        add_chunk(split, "IDAT", Bytes(z.begin(), z.begin() + z.size() / 2));
        add_chunk(split, "IDAT", Bytes(z.begin() + z.size() / 2, z.end()));
        add_chunk(split, "IEND", {});
        auto whole = host::decode_png(split, host::RowOrder::BottomUp);
        ASSERT_TRUE(whole.ok()) << whole.error();
        EXPECT_EQ(whole->rgba, flip_rows(pixels, w));
    }
}
