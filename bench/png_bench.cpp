// PNG encode and decode speed on a coloured line-art page, our codec beside libpng and libspng
// with their default settings. Each benchmark reports the file size it produced or read.
//
// Run: png_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "host/png_codec.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <spng.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The circle centres (80 to 944) and the wave offsets below are fixed numbers that suit this side,
// so another size would also need those changed. libpng_decode accepts only pages of exactly this
// size.
constexpr int k_side = 1024;

// --- The test picture. --------------------------------------------------------------------------

// A small fixed generator, so the picture is the same with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint32_t next() {
        // Unsigned arithmetic wraps at 64 bits, which the generator relies on. The low bits of
        // such a state repeat quickly, so only the top ones are handed out.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        // Shifting by 33 leaves 31 bits, so the result runs from 0 to 2147483647.
        return static_cast<std::uint32_t>(m_state >> 33);
    }
    // Dividing by 2^31 gives a fraction from 0 to just under 1. A draw of 1073741824 is 0.5, so
    // uniform(80, 944) returns 512.
    double uniform(double low, double high) { return low + (high - low) * (next() / 2147483648.0); }

private:
    std::uint64_t m_state;
};

struct Circle {
    double cx, cy, r;
};

// A sine wave across the page: horizontal waves give y from x, vertical ones x from y.
struct Wave {
    bool vertical;
    double offset, amplitude, frequency, phase;
};

// Four bytes a pixel, row after row from y = 0. The region count only goes into the report's
// context line.
struct Picture {
    Bytes rgba;
    int regions = 0;
};

// White page, black anti-aliased circles and waves, and most of the closed regions between them
// filled with flat colours that the lines are multiplied into, as a coloured-in page looks.
Picture make_painted_page() {
    // Circles, waves and region colours all draw from this one sequence, so an extra draw anywhere
    // changes everything drawn after it.
    Random random(7);
    std::vector<Circle> circles;
    for (int i = 0; i < 27; ++i) {
        // Braces evaluate their items from left to right, so centre x, centre y and radius take
        // their draws in a fixed order. Plain function arguments would not promise that.
        circles.push_back(
            {random.uniform(80, 944), random.uniform(80, 944), random.uniform(30, 170)});
    }
    std::vector<Wave> waves;
    for (int i = 0; i < 12; ++i) {
        const bool vertical = i % 2 == 1;
        // Integer division pairs a horizontal wave with a vertical one: i = 2 and i = 3 both start
        // from 60 + 1 * 170 = 230, each then shifted by up to 25.
        waves.push_back({vertical, 60.0 + (i / 2) * 170.0 + random.uniform(-25, 25),
                         random.uniform(10, 45), random.uniform(0.004, 0.02),
                         random.uniform(0, 6.28)});
    }

    // Ink coverage per pixel: lines are 3 pixels wide with a one-pixel soft edge.
    constexpr double k_half_width = 1.5;
    std::vector<float> ink(static_cast<std::size_t>(k_side) * k_side, 0.0f);
    for (int y = 0; y < k_side; ++y) {
        for (int x = 0; x < k_side; ++x) {
            double distance = 1e9;
            for (const Circle& c : circles) {
                // Distance to the outline, not to the centre: with radius 50, a pixel 53 from the
                // centre is 3 away from the line, and so is one at 47.
                distance = std::min(distance, std::abs(std::hypot(x - c.cx, y - c.cy) - c.r));
            }
            for (const Wave& w : waves) {
                const double along = w.vertical ? y : x;
                const double across = w.vertical ? x : y;
                const double angle = w.frequency * along + w.phase;
                const double slope = w.amplitude * w.frequency * std::cos(angle);
                const double gap = across - (w.offset + w.amplitude * std::sin(angle));
                // The gap is measured along one axis, so on a steep stretch it overstates the true
                // distance. Dividing by the slope's length corrects that closely: a gap of 5 at
                // slope 0.75 becomes 5 / 1.25 = 4. Without it the lines would thin out where they
                // are steep.
                distance = std::min(distance, std::abs(gap) / std::sqrt(1 + slope * slope));
            }
            // Coverage is 2 - distance, clamped: full ink up to 1 pixel from the line's middle,
            // 0.5 at 1.5 pixels, none from 2 on. The 0.5 tests below therefore cut at the line's
            // nominal edge.
            ink[static_cast<std::size_t>(y) * k_side + x] =
                static_cast<float>(std::clamp(k_half_width + 0.5 - distance, 0.0, 1.0));
        }
    }

    // Label the regions between lines with a flood fill.
    std::vector<int> label(ink.size(), -1);
    std::vector<int> stack;
    int labels = 0;
    for (std::size_t start = 0; start < ink.size(); ++start) {
        // Label -1 means no region yet. A pixel with at least half ink is line and starts no
        // region.
        if (label[start] >= 0 || ink[start] >= 0.5f) {
            continue;
        }
        // Pixels are labelled when pushed, not when popped, so each goes on the stack at most
        // once.
        label[start] = labels;
        stack.push_back(static_cast<int>(start));
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % k_side;
            const int y = at / k_side;
            // Only the four side neighbours count, so a fill does not slip diagonally between two
            // line pixels that touch at a corner.
            const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : neighbours) {
                // This must come before the index is computed: x = -1 would otherwise become the
                // last pixel of the row above.
                if (n[0] < 0 || n[1] < 0 || n[0] >= k_side || n[1] >= k_side) {
                    continue;
                }
                const int next = n[1] * k_side + n[0];
                if (label[next] < 0 && ink[next] < 0.5f) {
                    label[next] = labels;
                    stack.push_back(next);
                }
            }
        }
        // Labels run from 0 to labels - 1, and are used below as indexes into the colours and the
        // sizes.
        ++labels;
    }
    // Paint under the lines too: line pixels take a neighbouring region's colour.
    for (int pass = 0; pass < 3; ++pass) {
        // Each pass reads the old labels and writes a copy, so regions grow by one pixel in every
        // direction. Growing in place would drag a colour along the scan to the right and down.
        std::vector<int> grown = label;
        // The outermost pixels are left out so that all four neighbours exist. Line pixels there
        // keep -1.
        for (int y = 1; y < k_side - 1; ++y) {
            for (int x = 1; x < k_side - 1; ++x) {
                const int at = y * k_side + x;
                if (grown[at] < 0) {
                    // The first labelled neighbour wins, in the order left, right, above, below.
                    for (int next : {at - 1, at + 1, at - k_side, at + k_side}) {
                        if (label[next] >= 0) {
                            grown[at] = label[next];
                            break;
                        }
                    }
                }
            }
        }
        label = std::move(grown);
    }

    // A crayon box of flat colours; about one region in seven stays white.
    const std::uint8_t palette[][3] = {
        {230, 57, 70},  {241, 250, 238}, {168, 218, 220}, {69, 123, 157},
        {29, 53, 87},   {255, 183, 3},   {251, 133, 0},   {142, 202, 230},
        {33, 158, 188}, {106, 153, 78},  {167, 201, 87},  {242, 232, 207},
        {188, 71, 73},  {255, 200, 221}, {189, 224, 254}, {205, 180, 219},
    };
    std::vector<std::array<std::uint8_t, 3>> fill(static_cast<std::size_t>(labels));
    for (auto& color : fill) {
        const std::uint32_t pick = random.next();
        if (pick % 7 == 0) {
            color = {255, 255, 255};
        } else {
            // The division drops the remainder already used for the white test. A pick of 15 has
            // remainder 1, so it is coloured, and 15 / 7 = 2 selects {168, 218, 220}.
            const auto& p = palette[(pick / 7) % std::size(palette)];
            color = {p[0], p[1], p[2]};
        }
    }

    Picture picture;
    picture.rgba.resize(ink.size() * 4);
    for (std::size_t i = 0; i < ink.size(); ++i) {
        const std::array<std::uint8_t, 3> white = {255, 255, 255};
        // Pixels that the three passes did not reach still have -1 and are treated as lying on
        // white paper.
        const auto& color = label[i] >= 0 ? fill[static_cast<std::size_t>(label[i])] : white;
        const float keep = 1.0f - ink[i];
        for (int c = 0; c < 3; ++c) {
            // Ink darkens the colour towards black: 230 under half ink becomes 115. The product
            // stays within 0 to 255, so the cast loses nothing.
            picture.rgba[i * 4 + c] = static_cast<std::uint8_t>(std::lround(color[c] * keep));
        }
        picture.rgba[i * 4 + 3] = 255;
    }
    // Count regions a child could colour in, not the odd pixel trapped where lines meet.
    std::vector<int> sizes(static_cast<std::size_t>(labels), 0);
    for (std::size_t i = 0; i < ink.size(); ++i) {
        // The ink test is needed again because the growing passes gave labels to line pixels as
        // well.
        if (ink[i] < 0.5f && label[i] >= 0) {
            ++sizes[static_cast<std::size_t>(label[i])];
        }
    }
    picture.regions =
        static_cast<int>(std::count_if(sizes.begin(), sizes.end(), [](int n) { return n >= 50; }));
    return picture;
}

// Drawn on the first call and kept. main reaches it through codecs_agree before any benchmark
// runs, so the drawing is not part of a timing.
const Picture& page() {
    static const Picture picture = make_painted_page();
    return picture;
}

// --- libpng, default settings, to and from memory. ----------------------------------------------

void append_to_bytes(png_structp png, png_bytep data, png_size_t size) {
    // The pointer is the Bytes that libpng_encode gave to png_set_write_fn; libpng calls this for
    // each piece of output.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Memory output has nothing to flush. A null pointer instead would select libpng's own flush,
// which expects a FILE.
void flush_nothing(png_structp) {}

// Returns false if libpng reported an error. No C++ objects with destructors live in this
// frame across setjmp.
bool libpng_encode(const std::uint8_t* rgba, int width, int height, Bytes* out, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first; a later libpng error jumps back here with a nonzero value. The
    // row pointers come from the caller so that no vector is skipped by that jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append_to_bytes, flush_nothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // libpng's signature wants non-const rows, though writing only reads them. The caller's
        // array must hold `height` pointers.
        rows[y] = const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * width * 4);
    }
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t size) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Comparing with what is left avoids a sum that could overflow. It relies on `at` staying at
    // or below `size`, which this check maintains.
    if (size > reader->size - reader->at) {
        // png_error does not return: it jumps to the setjmp in libpng_decode, so the copy below is
        // not reached.
        png_error(png, "read past end");
    }
    std::memcpy(out, reader->data + reader->at, size);
    reader->at += size;
}

// Decodes any PNG to 8-bit RGBA into `pixels` (sized by the caller for k_side x k_side).
bool libpng_decode(MemoryReader* reader, std::uint8_t* pixels, png_bytep* rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, reader, read_from_memory);
    png_read_info(png, info);
    // These four requests bring palette, grey, 16-bit and alpha-less files to 8-bit RGBA. They
    // must come before png_read_update_info, which makes the row size checked below reflect them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Protects the caller's fixed buffer: a row must be exactly 1024 * 4 = 4096 bytes, and there
    // must be 1024 of them.
    if (width != k_side || height != k_side || png_get_rowbytes(png, info) != width * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = pixels + static_cast<std::size_t>(y) * width * 4;
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// --- libspng encoder, default settings. ---------------------------------------------------------

Bytes libspng_encode(const std::uint8_t* rgba, int width, int height) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    // Makes libspng collect the file in its own memory, to be fetched with spng_get_png_buffer
    // after encoding.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    // Zeroing leaves the compression, filter and interlace fields at 0, the standard methods
    // without interlacing.
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    Bytes out;
    const std::size_t size = static_cast<std::size_t>(width) * height * 4;
    if (spng_encode_image(ctx, rgba, size, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
        std::size_t length = 0;
        int error = 0;
        auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &length, &error));
        if (buffer != nullptr) {
            out.assign(buffer, buffer + length);
            // Fetching the buffer hands its ownership to the caller, so it is freed here once
            // copied.
            std::free(buffer);
        }
    }
    spng_ctx_free(ctx);
    // Empty if the encoding failed, which is what the callers test for.
    return out;
}

// --- Benchmarks. --------------------------------------------------------------------------------

Bytes our_file() {
    auto png = host::encode_png(page().rgba.data(), k_side, k_side, host::RowOrder::TopDown);
    // A failed encode gives an empty file; codecs_agree then fails to decode it, and main stops
    // before timing.
    return png.ok() ? std::move(*png) : Bytes{};
}

void BM_EncodeOurs(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) {
        auto png = host::encode_png(page().rgba.data(), k_side, k_side, host::RowOrder::TopDown);
        if (!png.ok()) {
            state.SkipWithError(png.error().c_str());
            return;
        }
        size = png->size();
        benchmark::DoNotOptimize(png->data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_EncodeLibpngDefault(benchmark::State& state) {
    // Allocated once outside the loop, so only the output's own growth is timed along with the
    // encoding.
    std::vector<png_bytep> rows(k_side);
    std::size_t size = 0;
    for (auto _ : state) {
        Bytes out;
        if (!libpng_encode(page().rgba.data(), k_side, k_side, &out, rows.data())) {
            state.SkipWithError("libpng encode failed");
            return;
        }
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_EncodeLibspngDefault(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) {
        Bytes out = libspng_encode(page().rgba.data(), k_side, k_side);
        if (out.empty()) {
            state.SkipWithError("libspng encode failed");
            return;
        }
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_DecodeOurs(benchmark::State& state) {
    const Bytes file = our_file();
    for (auto _ : state) {
        // Bottom-up here, whereas codecs_agree asks for top-down rows because it compares them
        // with the page.
        auto image = host::decode_png(file, host::RowOrder::BottomUp);
        if (!image.ok()) {
            state.SkipWithError(image.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(image->rgba.data());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}

void BM_DecodeLibpng(benchmark::State& state) {
    const Bytes file = our_file();
    std::vector<png_bytep> rows(k_side);
    for (auto _ : state) {
        // Allocated inside the loop on purpose of like with like: our decoder's result also brings
        // its own pixels each time.
        Bytes pixels(static_cast<std::size_t>(k_side) * k_side * 4);
        // A new reader for each pass, since decoding moves its position to the end of the file.
        MemoryReader reader{file.data(), file.size(), 0};
        if (!libpng_decode(&reader, pixels.data(), rows.data())) {
            state.SkipWithError("libpng decode failed");
            return;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}

BENCHMARK(BM_EncodeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLibpngDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLibspngDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLibpng)->Unit(benchmark::kMillisecond);

// Every codec must give back the page exactly, or the timings compare different work.
bool codecs_agree() {
    const Bytes& rgba = page().rgba;
    const Bytes ours = our_file();
    auto decoded = host::decode_png(ours, host::RowOrder::TopDown);
    if (!decoded.ok() || decoded->rgba != rgba) {
        return false;
    }
    // Reading both files with libpng also catches a mistake that our encoder and decoder share and
    // that would cancel out in the round trip above.
    for (const Bytes& file : {ours, libspng_encode(rgba.data(), k_side, k_side)}) {
        Bytes pixels(rgba.size());
        std::vector<png_bytep> rows(k_side);
        MemoryReader reader{file.data(), file.size(), 0};
        if (!libpng_decode(&reader, pixels.data(), rows.data()) || pixels != rgba) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever is left is a mistyped or unknown
    // argument.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!codecs_agree()) {
        std::fprintf(stderr, "png_bench: codecs disagree on the test page\n");
        return 1;
    }
    // Has to be added before the run, as the context is printed at the head of the report.
    benchmark::AddCustomContext("page", std::to_string(k_side) + "x" + std::to_string(k_side) +
                                            ", " + std::to_string(page().regions) + " regions");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
