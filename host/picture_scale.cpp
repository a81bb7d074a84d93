#include "host/picture_scale.h"

#include <algorithm>
#include <bit>
#include <cstring>

// The vector form is written with GCC's vector extensions and compiled for AVX2, used where
// the processor has it; elsewhere the plain form gives the very same bytes.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define VINTARO_SCALE_AVX2 1
#endif

namespace host {

namespace {

// Pixels past the last source column that a row keeps, so that the eight-wide reads of the
// vector form and the second sample of the last column stay inside the row.
constexpr int k_row_padding = 9;

std::uint32_t load32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// One channel pair mixed: (a * (256 - w) + b * w + 128) / 256, rounded, for w in 0 .. 256.
void mix_rows_plain(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out,
                    std::size_t bytes, std::uint16_t weight) {
    const std::uint16_t keep = static_cast<std::uint16_t>(256 - weight);
    for (std::size_t i = 0; i < bytes; ++i) {
        out[i] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(a[i] * keep) +
                                            static_cast<std::uint16_t>(b[i] * weight) + 128) >>
                                           8);
    }
}

// A pixel's four channels spread into four 16-bit lanes (r, b, g, a), so that one
// multiplication weighs all four.
std::uint64_t spread(std::uint32_t p) {
    return (p & 0x00ff00ffu) | (static_cast<std::uint64_t>(p & 0xff00ff00u) << 24);
}

std::uint32_t gather(std::uint64_t lanes) {
    return static_cast<std::uint32_t>(lanes | (lanes >> 24));
}

std::uint32_t mix_pixels(std::uint32_t left, std::uint32_t right, std::uint64_t weight) {
    const std::uint64_t mixed =
        ((spread(left) * (256 - weight) + spread(right) * weight + 0x0080008000800080ull) >> 8) &
        0x00ff00ff00ff00ffull;
    return gather(mixed);
}

#ifdef VINTARO_SCALE_AVX2
typedef std::uint32_t u32x8 __attribute__((vector_size(32)));
typedef std::uint8_t u8x16 __attribute__((vector_size(16)));
typedef std::uint16_t u16x16 __attribute__((vector_size(32)));

__attribute__((target("avx2"))) void mix_rows_avx2(const std::uint8_t* a, const std::uint8_t* b,
                                                   std::uint8_t* out, std::size_t bytes,
                                                   std::uint16_t weight) {
    mix_rows_plain(a, b, out, bytes, weight);
}

// Eight output pixels at a time: the eight source pixels from the block's first sample, and
// the eight after them, each put in place by one permutation, then weighed in 16-bit lanes.
__attribute__((target("avx2"))) std::uint32_t
mix_columns_avx2(const std::uint8_t* row, const int* base, const std::uint32_t* order,
                 const std::uint16_t* weights, int blocks, std::uint8_t* out) {
    u8x16 all = ~u8x16{};
    for (int b = 0; b < blocks; ++b) {
        u32x8 left, right, index;
        std::memcpy(&left, row + static_cast<std::size_t>(base[b]) * 4, 32);
        std::memcpy(&right, row + static_cast<std::size_t>(base[b] + 1) * 4, 32);
        std::memcpy(&index, order + static_cast<std::size_t>(b) * 8, 32);
        left = __builtin_shuffle(left, index);
        right = __builtin_shuffle(right, index);
        u8x16 l[2], r[2];
        std::memcpy(l, &left, 32);
        std::memcpy(r, &right, 32);
        for (int half = 0; half < 2; ++half) {
            u16x16 w;
            std::memcpy(&w, weights + static_cast<std::size_t>(b) * 32 + half * 16, 32);
            const u16x16 mixed = (__builtin_convertvector(l[half], u16x16) * (256 - w) +
                                  __builtin_convertvector(r[half], u16x16) * w + 128) >>
                                 8;
            const u8x16 bytes = __builtin_convertvector(mixed, u8x16);
            all &= bytes;
            std::memcpy(out + static_cast<std::size_t>(b) * 32 + half * 16, &bytes, 16);
        }
    }
    std::uint32_t result = ~0u;
    for (int i = 0; i < 16; i += 4) {
        result &= load32(&all[0] + i);
    }
    return result;
}

bool has_avx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) {
        return {a.x, a.y, 0, 0};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

PictureScale::PictureScale(int source_width, int source_height, PixelRect drawn, PixelRect visible)
    : m_source_w(std::max(source_width, 1)), m_source_h(std::max(source_height, 1)), m_drawn(drawn),
      m_visible(intersect(visible, drawn)) {
    if (m_visible.w == 0 || m_visible.h == 0) {
        return;
    }
    m_rows = taps(m_source_h, drawn.y, drawn.h, m_visible.y, m_visible.h);
    m_columns = taps(m_source_w, drawn.x, drawn.w, m_visible.x, m_visible.w);
    m_first_column = m_columns.front().index;
    m_column_count = std::min(m_columns.back().index + 1, m_source_w - 1) - m_first_column + 1;
    m_blocks_fit = true;
    for (std::size_t i = 0; i + 8 <= m_columns.size(); i += 8) {
        m_blocks_fit = m_blocks_fit && m_columns[i + 7].index - m_columns[i].index <= 7;
    }
    const int blocks = m_visible.w / 8;
    m_block_base.resize(static_cast<std::size_t>(blocks));
    m_block_order.resize(static_cast<std::size_t>(blocks) * 8);
    m_block_weights.resize(static_cast<std::size_t>(blocks) * 32);
    for (int b = 0; b < blocks && m_blocks_fit; ++b) {
        const int first = m_columns[static_cast<std::size_t>(b) * 8].index;
        m_block_base[static_cast<std::size_t>(b)] = first - m_first_column;
        for (int k = 0; k < 8; ++k) {
            const Tap& t = m_columns[static_cast<std::size_t>(b) * 8 + k];
            m_block_order[static_cast<std::size_t>(b) * 8 + k] =
                static_cast<std::uint32_t>(t.index - first);
            for (int c = 0; c < 4; ++c) {
                m_block_weights[static_cast<std::size_t>(b) * 32 + k * 4 + c] = t.weight;
            }
        }
    }
}

std::vector<PictureScale::Tap> PictureScale::taps(int source, int drawn_from, int drawn_size,
                                                  int visible_from, int visible_size) {
    // Each output pixel's centre taken back into the source, in 256ths of a source pixel:
    // (d + 1/2) * source / drawn - 1/2, kept inside the source.
    std::vector<Tap> out(static_cast<std::size_t>(visible_size));
    const std::int64_t last = static_cast<std::int64_t>(source - 1) * 256;
    for (int i = 0; i < visible_size; ++i) {
        const std::int64_t d = visible_from - drawn_from + i;
        std::int64_t at =
            (2 * d + 1) * source * 256 / (2 * static_cast<std::int64_t>(drawn_size)) - 128;
        at = std::clamp<std::int64_t>(at, 0, last);
        out[static_cast<std::size_t>(i)] = {static_cast<int>(at >> 8),
                                            static_cast<std::uint16_t>(at & 255)};
    }
    return out;
}

std::pair<int, int> PictureScale::reading(const std::vector<Tap>& taps, int lo, int hi) {
    // An output pixel reads its tap's pixel and the next; taps grow with the output pixel.
    auto first = std::lower_bound(taps.begin(), taps.end(), lo - 1,
                                  [](const Tap& t, int at) { return t.index < at; });
    // The pixel before `lo` reads `lo` only when the weight of the second sample is not zero.
    while (first != taps.end() && first->index == lo - 1 && first->weight == 0) {
        ++first;
    }
    auto end =
        std::upper_bound(first, taps.end(), hi, [](int at, const Tap& t) { return at < t.index; });
    return {static_cast<int>(first - taps.begin()), static_cast<int>(end - first)};
}

std::pair<int, int> PictureScale::rows_reading(int first_source_row, int count) const {
    if (m_rows.empty() || count <= 0) {
        return {0, 0};
    }
    // Source rows counted from the top, as the taps count them.
    return reading(m_rows, m_source_h - first_source_row - count,
                   m_source_h - 1 - first_source_row);
}

std::uint8_t PictureScale::scale_rows(const std::uint8_t* source, std::uint8_t* out, int pitch,
                                      int first, int count, const ColumnChanges* changes) const {
#ifdef VINTARO_SCALE_AVX2
    return scale(source, out, pitch, first, count, changes, has_avx2() && m_blocks_fit);
#else
    return scale(source, out, pitch, first, count, changes, false);
#endif
}

std::uint8_t PictureScale::scale_rows_plain(const std::uint8_t* source, std::uint8_t* out,
                                            int pitch, int first, int count,
                                            const ColumnChanges* changes) const {
    return scale(source, out, pitch, first, count, changes, false);
}

std::uint8_t PictureScale::scale(const std::uint8_t* source, std::uint8_t* out, int pitch,
                                 int first, int count, const ColumnChanges* changes,
                                 bool vectors) const {
    first = std::clamp(first, 0, m_visible.h);
    count = std::clamp(count, 0, m_visible.h - first);
    const std::size_t source_row = static_cast<std::size_t>(m_source_w) * 4;
    const int blocks = vectors ? m_visible.w / 8 : 0;
    // The changed columns of a source row (top row first), as a mask of 64-column blocks;
    // every column when no changes are given.
    const bool by_columns = changes && m_source_w <= 64 * 64;
    auto changed_blocks = [&](int top_row) -> std::uint64_t {
        if (!by_columns) {
            return ~0ull;
        }
        const int row = m_source_h - 1 - top_row - changes->first_row;
        return row >= 0 && row < static_cast<int>(changes->blocks.size())
                   ? changes->blocks[static_cast<std::size_t>(row)]
                   : 0;
    };
    // One output row's two source rows mixed, over the columns the visible part reads, and
    // the last of them repeated into the padding.
    std::vector<std::uint8_t> mixed(static_cast<std::size_t>(m_column_count + k_row_padding) * 4);
    std::vector<std::pair<int, int>> spans; // output columns to make: from, end
    std::uint32_t alpha = ~0u;
    for (int i = 0; i < count; ++i) {
        const Tap& row = m_rows[static_cast<std::size_t>(first + i)];
        const int below = std::min(row.index + 1, m_source_h - 1);
        std::uint64_t mask = changed_blocks(row.index);
        if (row.weight != 0) {
            mask |= changed_blocks(below);
        }
        if (mask == 0) {
            continue;
        }
        // The output columns reading the changed blocks, widened to whole blocks of eight for
        // the vector form and joined where they meet.
        spans.clear();
        if (!by_columns) {
            spans.push_back({0, m_visible.w});
        }
        for (std::uint64_t m = by_columns ? mask : 0; m;) {
            const int b0 = std::countr_zero(m);
            const int b1 = b0 + std::countr_one(m >> b0); // one past the run of blocks
            m &= b1 >= 64 ? 0 : ~0ull << b1;
            auto [from, n] = reading(m_columns, b0 * 64, std::min(b1 * 64, m_source_w) - 1);
            if (n == 0) {
                continue;
            }
            int end = from + n;
            if (blocks > 0) {
                from = from / 8 * 8;
                end = std::min(end < blocks * 8 ? (end + 7) / 8 * 8 : end, m_visible.w);
            }
            if (!spans.empty() && from <= spans.back().second) {
                spans.back().second = std::max(spans.back().second, end);
            } else {
                spans.push_back({from, end});
            }
        }
        const std::uint8_t* a =
            source + source_row * static_cast<std::size_t>(m_source_h - 1 - row.index);
        const std::uint8_t* b =
            source + source_row * static_cast<std::size_t>(m_source_h - 1 - below);
        std::uint8_t* to = out + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(i);
        for (const auto& [from, end] : spans) {
            // The source columns these output columns read, mixed from the two rows.
            const int c0 = m_columns[static_cast<std::size_t>(from)].index;
            const int c1 =
                std::min(m_columns[static_cast<std::size_t>(end - 1)].index + 1, m_source_w - 1);
            const std::size_t at = static_cast<std::size_t>(c0 - m_first_column) * 4;
            const std::size_t bytes = static_cast<std::size_t>(c1 - c0 + 1) * 4;
            const std::size_t offset = static_cast<std::size_t>(c0) * 4;
            if (row.weight == 0) {
                std::memcpy(mixed.data() + at, a + offset, bytes);
            } else {
#ifdef VINTARO_SCALE_AVX2
                if (vectors) {
                    mix_rows_avx2(a + offset, b + offset, mixed.data() + at, bytes, row.weight);
                } else {
                    mix_rows_plain(a + offset, b + offset, mixed.data() + at, bytes, row.weight);
                }
#else
                mix_rows_plain(a + offset, b + offset, mixed.data() + at, bytes, row.weight);
#endif
            }
            if (c1 == m_first_column + m_column_count - 1) {
                const std::size_t last = at + bytes - 4;
                for (int p = 1; p <= k_row_padding; ++p) {
                    std::memcpy(mixed.data() + last + static_cast<std::size_t>(p) * 4,
                                mixed.data() + last, 4);
                }
            }
            int column = from;
#ifdef VINTARO_SCALE_AVX2
            if (vectors && from < blocks * 8) {
                const int b_from = from / 8;
                const int b_end = std::min(end / 8, blocks);
                alpha &= mix_columns_avx2(mixed.data(), m_block_base.data() + b_from,
                                          m_block_order.data() + b_from * 8,
                                          m_block_weights.data() + b_from * 32, b_end - b_from,
                                          to + static_cast<std::size_t>(b_from) * 32);
                column = b_end * 8;
            }
#endif
            for (; column < end; ++column) {
                const Tap& t = m_columns[static_cast<std::size_t>(column)];
                const std::uint8_t* p =
                    mixed.data() + static_cast<std::size_t>(t.index - m_first_column) * 4;
                const std::uint32_t pixel = mix_pixels(load32(p), load32(p + 4), t.weight);
                std::memcpy(to + static_cast<std::size_t>(column) * 4, &pixel, 4);
                alpha &= pixel;
            }
        }
    }
    return static_cast<std::uint8_t>(alpha >> 24);
}

} // namespace host
