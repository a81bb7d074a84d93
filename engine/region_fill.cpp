#include "engine/region_fill.h"

#include "host/band_workers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>

namespace app {
namespace {

// At most this many bands of a fill are written at once.
constexpr std::size_t k_max_bands = 8;

// Bits from `from` to 63 of a word.
std::uint64_t bits_from(int from) {
    return ~std::uint64_t{0} << from;
}

// Bits from 0 to `to` of a word.
std::uint64_t bits_to(int to) {
    return to >= 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << to) - 1;
}

// The bits of word `wi` of a row that a run of pixels left .. right covers.
std::uint64_t run_bits(int wi, int left, int right) {
    std::uint64_t span = ~std::uint64_t{0};
    if (wi == left / 64) {
        span &= bits_from(left % 64);
    }
    if (wi == right / 64) {
        span &= bits_to(right % 64);
    }
    return span;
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

    explicit ProductTable(host::Color32 color) {
        const float g[4] = {host::to_float(color.r), host::to_float(color.g),
                            host::to_float(color.b), host::to_float(color.a)};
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

bool LineArt::boundary_color(host::Color32 c) {
    return c.r + c.g + c.b <= k_boundary_sum;
}

namespace {

// The fillable and white-paper bits of 64 pixels, from their bytes alone: a test per pixel
// into a byte each (a loop the compiler vectorises), then eight bytes at a time gathered into
// eight bits by one multiplication (byte k's low bit lands in bit 56 + k).
void word_bits(const host::Color32* pixels, std::uint64_t& fillable, std::uint64_t& white) {
    std::uint8_t open[64];
    std::uint8_t paper[64];
    for (int k = 0; k < 64; ++k) {
        std::uint32_t v;
        std::memcpy(&v, pixels + k, 4);
        const std::uint32_t sum = (v & 0xffu) + ((v >> 8) & 0xffu) + ((v >> 16) & 0xffu);
        open[k] = sum > static_cast<std::uint32_t>(LineArt::k_boundary_sum) ? 1 : 0;
        paper[k] = v == 0xffffffffu ? 1 : 0;
    }
    constexpr std::uint64_t gather = 0x0102040810204080ull;
    fillable = 0;
    white = 0;
    for (int g = 0; g < 8; ++g) {
        std::uint64_t o;
        std::uint64_t p;
        std::memcpy(&o, open + g * 8, 8);
        std::memcpy(&p, paper + g * 8, 8);
        fillable |= ((o * gather) >> 56) << (g * 8);
        white |= ((p * gather) >> 56) << (g * 8);
    }
}

} // namespace

namespace {

// The binarising test of `binarise_line_art`, a block of pixels at a time. The float brightness
// of a byte sum s is s / 765 give or take a few units in the last place (about 1e-7); sums
// further than 1e-5 from threshold * 765 are decided exactly by the integer test, the rest by
// the float one.
class Binariser {
public:
    explicit Binariser(float threshold) : m_threshold(threshold) {
        const double at = static_cast<double>(threshold) * 765.0;
        m_below = static_cast<std::uint32_t>(std::max(-1.0, std::floor(at - 765.0 * 1e-5)) + 1);
        m_above = static_cast<std::uint32_t>(std::max(0.0, std::ceil(at + 765.0 * 1e-5)));
        const host::Color32 opaque_black{0, 0, 0, 255};
        std::memcpy(&m_black, &opaque_black, 4);
    }

    // Sums under `m_below` become black; sums from it to under `m_above` ask the float test.
    void operator()(host::Color32* p, std::size_t n) const {
        // A loop without branches, which the compiler turns into vector code.
        std::uint32_t near = 0;
        for (std::size_t k = 0; k < n; ++k) {
            std::uint32_t v;
            std::memcpy(&v, p + k, 4);
            const std::uint32_t sum = (v & 0xffu) + ((v >> 8) & 0xffu) + ((v >> 16) & 0xffu);
            near |= static_cast<std::uint32_t>(sum >= m_below && sum < m_above);
            v = sum < m_below ? m_black : v;
            std::memcpy(static_cast<void*>(p + k), &v, 4);
        }
        if (near == 0) {
            return;
        }
        // The few pixels within a hair of the threshold kept their bytes: the float test.
        const auto channel = [](std::uint8_t v) { return static_cast<float>(v) / 255.0f; };
        for (std::size_t k = 0; k < n; ++k) {
            const host::Color32 c = p[k];
            const std::uint32_t sum = std::uint32_t{c.r} + c.g + c.b;
            if (sum >= m_below && sum < m_above &&
                (channel(c.r) + channel(c.g) + channel(c.b)) / 3.0f <= m_threshold) {
                p[k] = {0, 0, 0, 255};
            }
        }
    }

private:
    float m_threshold;
    std::uint32_t m_below = 0;
    std::uint32_t m_above = 0;
    std::uint32_t m_black = 0;
};

} // namespace

LineArt::LineArt(int width, int height, std::span<const host::Color32> pixels) {
    assign(width, height, pixels);
}

void LineArt::begin(int width, int height) {
    m_width = width;
    m_height = height;
    m_words = (width + 63) / 64;
    m_pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    m_dirty_first = 0;
    m_dirty_count = 0;
    const std::size_t words = static_cast<std::size_t>(m_words) * static_cast<std::size_t>(height);
    m_fillable.assign(words, 0);
    m_white.assign(words, 0);
}

void LineArt::take_word(int y, int wi, const host::Color32* source) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                           static_cast<std::size_t>(wi) * 64;
    const int count = std::min(64, m_width - wi * 64);
    host::Color32* kept = m_pixels.data() + at;
    std::copy_n(source, count, kept);
    const std::size_t word = static_cast<std::size_t>(y) * static_cast<std::size_t>(m_words) +
                             static_cast<std::size_t>(wi);
    if (count == 64) {
        word_bits(kept, m_fillable[word], m_white[word]);
        return;
    }
    // The row's last, partial word: the pixels past its end count as boundary.
    host::Color32 tail[64] = {};
    std::copy_n(kept, count, tail);
    word_bits(tail, m_fillable[word], m_white[word]);
}

void LineArt::assign(int width, int height, std::span<const host::Color32> pixels) {
    assert(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) == pixels.size());
    begin(width, height);
    for (int y = 0; y < height; ++y) {
        const host::Color32* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int wi = 0; wi < m_words; ++wi) {
            take_word(y, wi, row + wi * 64);
        }
    }
    m_open = m_fillable;
}

void LineArt::assign_binarised(int width, int height, std::span<host::Color32> picture,
                               float threshold) {
    assert(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) == picture.size());
    const Binariser binarise(threshold);
    begin(width, height);
    for (int y = 0; y < height; ++y) {
        host::Color32* row = picture.data() + static_cast<std::size_t>(y) * width;
        for (int wi = 0; wi < m_words; ++wi) {
            // Each block is binarised, copied and turned into bits while it is in the cache.
            binarise(row + wi * 64, static_cast<std::size_t>(std::min(64, width - wi * 64)));
            take_word(y, wi, row + wi * 64);
        }
    }
    m_open = m_fillable;
}

void binarise_line_art(std::span<host::Color32> pixels, float threshold) {
    const Binariser binarise(threshold);
    constexpr std::size_t block = 64;
    for (std::size_t start = 0; start < pixels.size(); start += block) {
        binarise(pixels.data() + start, std::min(block, pixels.size() - start));
    }
}

bool LineArt::is_boundary(int x, int y) const {
    const std::size_t word = static_cast<std::size_t>(y) * m_words + x / 64;
    return ((m_fillable[word] >> (x % 64)) & 1u) == 0;
}

namespace {

// The run of open pixels of a row through its open pixel x: from the nearest closed bit on
// either side (or the row's ends) inwards.
void run_through(const std::uint64_t* row, int x, int w, int words, int& left, int& right) {
    left = 0;
    for (int wi = x / 64;; --wi) {
        const std::uint64_t closed = ~row[wi] & (wi == x / 64 ? bits_to(x % 64) : ~0ull);
        if (closed) {
            left = wi * 64 + (63 - std::countl_zero(closed)) + 1;
            break;
        }
        if (wi == 0) {
            break;
        }
    }
    right = w - 1;
    for (int wi = x / 64; wi < words; ++wi) {
        const std::uint64_t closed = ~row[wi] & (wi == x / 64 ? bits_from(x % 64) : ~0ull);
        if (closed) {
            right = std::min(w - 1, wi * 64 + std::countr_zero(closed) - 1);
            break;
        }
    }
}

} // namespace

void RegionFill::reopen_written_rows(LineArt& art) {
    if (art.m_dirty_count > 0) {
        const std::size_t words = static_cast<std::size_t>(art.m_words);
        const std::size_t first = static_cast<std::size_t>(art.m_dirty_first) * words;
        const std::size_t count = static_cast<std::size_t>(art.m_dirty_count) * words;
        std::memcpy(art.m_open.data() + first, art.m_fillable.data() + first,
                    count * sizeof(std::uint64_t));
        art.m_dirty_count = 0;
    }
}

std::size_t RegionFill::find_runs(LineArt& art, int x, int y, int& lowest_row, int& highest_row) {
    const int w = art.m_width;
    const int h = art.m_height;
    const std::size_t words = static_cast<std::size_t>(art.m_words);
    std::uint64_t* open_bits = art.m_open.data();
    std::size_t written = 0;
    // Kept here, not in the caller's variables, which the seeds' stores might be taken to touch.
    int lowest = h;
    int highest = -1;
    m_runs.clear();
    m_stack.clear();
    m_stack.push_back({x, y});
    while (!m_stack.empty()) {
        Seed s = m_stack.back();
        m_stack.pop_back();
        std::uint64_t* row = open_bits + static_cast<std::size_t>(s.y) * words;
        if (((row[s.x / 64] >> (s.x % 64)) & 1u) == 0) {
            continue;
        }
        int left = 0;
        int right = 0;
        run_through(row, s.x, w, static_cast<int>(words), left, right);
        // The run's bits close; its pixels are written once every run is known.
        for (int wi = left / 64; wi <= right / 64; ++wi) {
            row[wi] &= ~run_bits(wi, left, right);
        }
        m_runs.push_back({s.y, left, right});
        written += static_cast<std::size_t>(right - left + 1);
        lowest = std::min(lowest, s.y);
        highest = std::max(highest, s.y);
        // One seed per run of open pixels in the rows above and below the run.
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= h) {
                continue;
            }
            const std::uint64_t* next = open_bits + static_cast<std::size_t>(ny) * words;
            // A run that starts before `left` and reaches into the span counts from `left`.
            std::uint64_t carry = 0;
            for (int wi = left / 64; wi <= right / 64; ++wi) {
                const std::uint64_t bits = next[wi] & run_bits(wi, left, right);
                std::uint64_t starts = bits & ~((bits << 1) | carry);
                carry = bits >> 63;
                for (; starts; starts &= starts - 1) {
                    m_stack.push_back({wi * 64 + std::countr_zero(starts), ny});
                }
            }
        }
    }
    lowest_row = lowest;
    highest_row = highest;
    return written;
}

void RegionFill::note_written_rows(LineArt& art, int lowest, int highest) {
    m_blocks.clear();
    if (highest < lowest) {
        return;
    }
    if (art.m_words <= 64) {
        // A 64-pixel word of a row is a block of the column masks.
        m_blocks.assign(static_cast<std::size_t>(highest - lowest + 1), 0);
        for (const Run& run : m_runs) {
            const int lw = run.left / 64;
            const int rw = run.right / 64;
            m_blocks[static_cast<std::size_t>(run.y - lowest)] |= ((~0ull >> (63 - rw)) >> lw)
                                                                  << lw;
        }
    }
    m_rows = {lowest, highest - lowest + 1};
    art.m_dirty_first = lowest;
    art.m_dirty_count = highest - lowest + 1;
}

std::size_t RegionFill::fill(LineArt& art, std::span<host::Color32> picture, int x, int y,
                             host::Color32 color) {
    const int w = art.m_width;
    const int h = art.m_height;
    m_rows = {};
    m_blocks.clear();
    if (x < 0 || y < 0 || x >= w || y >= h || picture.size() != art.m_pixels.size()) {
        return 0;
    }
    // The rows the last fill wrote are open again where they are fillable.
    reopen_written_rows(art);
    const std::size_t words = static_cast<std::size_t>(art.m_words);
    const std::uint64_t* open_bits = art.m_open.data();
    auto open = [&](int px, int py) {
        return ((open_bits[static_cast<std::size_t>(py) * words + px / 64] >> (px % 64)) & 1u) != 0;
    };
    if (!open(x, y)) {
        // A tap on a boundary pixel fills the area just left of it.
        if (x == 0 || !open(x - 1, y)) {
            return 0;
        }
        --x;
    }
    int lowest = h;
    int highest = -1;
    const std::size_t written = find_runs(art, x, y, lowest, highest);
    paint(art, picture, color, written);
    note_written_rows(art, lowest, highest);
    return written;
}

void RegionFill::paint(const LineArt& art, std::span<host::Color32> picture, host::Color32 color,
                       std::size_t pixels) const {
    const int w = art.m_width;
    const std::size_t words = static_cast<std::size_t>(art.m_words);
    const std::uint64_t* white_bits = art.m_white.data();
    const host::Color32* line = art.m_pixels.data();
    host::Color32* out = picture.data();
    const ProductTable product(color);
    const std::uint32_t on_white_word = pack(product.on_white);
    auto paint_runs = [&](std::size_t from, std::size_t to) {
        // A copy of its own, which the stores below cannot be thought to overwrite.
        const std::uint32_t on_white = on_white_word;
        for (std::size_t r = from; r < to; ++r) {
            const Run& run = m_runs[r];
            for (int wi = run.left / 64; wi <= run.right / 64; ++wi) {
                const std::uint64_t span = run_bits(wi, run.left, run.right);
                const std::size_t base =
                    static_cast<std::size_t>(run.y) * w + static_cast<std::size_t>(wi) * 64;
                const std::uint64_t white =
                    white_bits[static_cast<std::size_t>(run.y) * words + wi];
                if ((white & span) == span) {
                    // White paper all along: the colour as it is, stored as whole words so
                    // that the compiler writes it with vector stores.
                    const int first = std::countr_zero(span);
                    const int end = 64 - std::countl_zero(span);
                    auto* bytes = reinterpret_cast<unsigned char*>(out + base);
                    for (int k = first; k < end; ++k) {
                        std::memcpy(bytes + static_cast<std::size_t>(k) * 4, &on_white, 4);
                    }
                    continue;
                }
                for (std::uint64_t m = span; m; m &= m - 1) {
                    const std::size_t k = base + static_cast<std::size_t>(std::countr_zero(m));
                    out[k] = (white >> (k - base)) & 1u ? product.on_white : product(line[k]);
                }
            }
        }
    };
    // Runs never share a pixel, so any split of them can be written at once. A small region
    // is written here alone: waking the workers would cost more than it saves.
    host::BandWorkers& workers = host::BandWorkers::shared();
    const std::size_t bands = std::clamp<std::size_t>(
        pixels / m_pixels_per_band, 1, std::min<std::size_t>(k_max_bands, workers.threads()));
    if (bands == 1) {
        paint_runs(0, m_runs.size());
        return;
    }
    // Bands of about the same number of pixels, not of runs: the runs of one region can be a
    // few pixels or a whole row long.
    std::array<std::size_t, k_max_bands + 1> starts{};
    std::size_t band = 1;
    std::size_t seen = 0;
    for (std::size_t r = 0; r < m_runs.size() && band < bands; ++r) {
        if (seen >= pixels * band / bands) {
            starts[band++] = r;
        }
        seen += static_cast<std::size_t>(m_runs[r].right - m_runs[r].left + 1);
    }
    for (; band <= bands; ++band) {
        starts[band] = m_runs.size();
    }
    workers.run(static_cast<int>(bands), [&](int b) {
        paint_runs(starts[static_cast<std::size_t>(b)], starts[static_cast<std::size_t>(b) + 1]);
    });
}

} // namespace app
