#include "host/sdl/label_layout.h"

#include "host/camera.h"
#include "host/renderers.h"
#include "host/sdl/text_engine.h"
#include "host/utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace host {
namespace {

// Texts of more pieces than this are not wrapped (they are paragraphs with their own breaks).
constexpr std::size_t k_max_pieces = 40;
// One line drawn a little smaller reads better than two: a text is broken into more lines only
// where on fewer it would be drawn smaller than this share of its size, and only where the
// added line lets it be drawn this much larger.
constexpr float k_shrink_before_wrap = 0.8f;
constexpr float k_gain_per_line = 1.1f;

bool is_cjk(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// Marks that never begin a line (closing punctuation, the long-vowel mark) or never end one
// (opening brackets), in Chinese and Japanese.
bool never_begins_line(char32_t c) {
    switch (c) {
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0xFF1A:
    case 0xFF1B:
    case 0x30FC:
    case 0xFF0E:
    case 0x30FB:
    case 0x3009:
    case 0x300B:
        return true;
    default:
        return c == '!' || c == '?' || c == '.' || c == ',' || c == ':' || c == ';' || c == ')';
    }
}
bool never_ends_line(char32_t c) {
    return c == 0x300C || c == 0x300E || c == 0xFF08 || c == 0x3010 || c == 0x3008 || c == 0x300A ||
           c == '(';
}

bool is_right_to_left(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

// The pieces a line may be broken between: words, and single Chinese or Japanese characters.
struct Piece {
    std::u32string text;
    bool space_before = false;
};

std::vector<Piece> pieces_of(const std::u32string& line) {
    std::vector<Piece> pieces;
    bool space = false;
    bool glue_next = false; // the last piece ends with an opening bracket
    for (char32_t c : line) {
        if (c == ' ') {
            space = true;
            continue;
        }
        const bool starts_piece = pieces.empty() || space ||
                                  (!glue_next && !never_begins_line(c) &&
                                   (is_cjk(c) || is_cjk(pieces.back().text.back())));
        if (starts_piece) {
            pieces.push_back(Piece{std::u32string(1, c), space && !pieces.empty()});
        } else {
            pieces.back().text.push_back(c);
        }
        space = false;
        glue_next = never_ends_line(c);
    }
    return pieces;
}

std::u32string join(const std::vector<Piece>& pieces, std::size_t from, std::size_t to) {
    std::u32string out;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from && pieces[i].space_before) {
            out.push_back(' ');
        }
        out += pieces[i].text;
    }
    return out;
}

// The text broken into `lines` lines so that the widest is as narrow as it can be; none when it
// has fewer pieces than lines.
std::optional<std::string> break_into(TextEngine& engine, const std::u32string& line, FontFace face,
                                      int pixel_size, int lines) {
    const std::vector<Piece> pieces = pieces_of(line);
    const std::size_t n = pieces.size();
    const auto k = static_cast<std::size_t>(lines);
    if (n < k || n > k_max_pieces) {
        return std::nullopt;
    }
    // width[i][j]: the pieces i..j-1 on one line.
    std::vector<std::vector<int>> width(n + 1, std::vector<int>(n + 1, 0));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j <= n; ++j) {
            width[i][j] = engine.measure(encode_utf8(join(pieces, i, j)), face, pixel_size).first;
        }
    }
    // best[l][j]: the narrowest widest line of the first j pieces on l lines, and where the
    // last of those lines begins.
    constexpr int k_none = std::numeric_limits<int>::max();
    std::vector<std::vector<int>> best(k + 1, std::vector<int>(n + 1, k_none));
    std::vector<std::vector<std::size_t>> start(k + 1, std::vector<std::size_t>(n + 1, 0));
    best[0][0] = 0;
    for (std::size_t l = 1; l <= k; ++l) {
        for (std::size_t j = l; j <= n; ++j) {
            for (std::size_t i = l - 1; i < j; ++i) {
                if (best[l - 1][i] == k_none) {
                    continue;
                }
                const int widest = std::max(best[l - 1][i], width[i][j]);
                if (widest < best[l][j]) {
                    best[l][j] = widest;
                    start[l][j] = i;
                }
            }
        }
    }
    std::vector<std::u32string> out;
    for (std::size_t l = k, j = n; l > 0; --l) {
        const std::size_t i = start[l][j];
        out.push_back(join(pieces, i, j));
        j = i;
    }
    // `out` holds the lines last first; a right-to-left text in visual order keeps that order.
    if (std::none_of(line.begin(), line.end(), is_right_to_left)) {
        std::reverse(out.begin(), out.end());
    }
    std::string text;
    for (const std::u32string& l : out) {
        text += text.empty() ? "" : "\n";
        text += encode_utf8(l);
    }
    return text;
}

// The size of a text as the limits count it: its image's width, and twice the farthest its
// letters reach above or below the image's middle (the label's middle), where a limit of height
// asks for it.
struct Extent {
    int width = 0;
    int height = 0; // of the image
    int reach = 0;
};

Extent extent_of(TextEngine& engine, const std::string& text, FontFace face, int pixel_size,
                 const TextLimits& limits) {
    Extent e;
    std::tie(e.width, e.height) = engine.measure(text, face, pixel_size);
    if (limits.max_height > 0) {
        auto image = engine.render(text, face, pixel_size, Color32{255, 255, 255, 255});
        const InkBox ink = image ? ink_box(*image) : InkBox{};
        if (!ink.empty()) {
            const float middle = static_cast<float>(image->height) / 2;
            const float above = middle - static_cast<float>(ink.top);
            const float below = static_cast<float>(ink.bottom) - middle;
            e.reach = static_cast<int>(std::ceil(2 * std::max(above, below)));
        }
    }
    return e;
}

// How much of its size the text keeps within the limits (1 when it fits).
float fit_factor(const Extent& e, const TextLimits& limits) {
    float f = 1;
    if (limits.max_width > 0 && e.width > 0) {
        f = std::min(f, static_cast<float>(limits.max_width) / static_cast<float>(e.width));
    }
    if (limits.max_height > 0 && e.reach > 0) {
        f = std::min(f, static_cast<float>(limits.max_height) / static_cast<float>(e.reach));
    }
    return f;
}

bool within(const Extent& e, const TextLimits& limits) {
    return (limits.max_width <= 0 || e.width <= limits.max_width) &&
           (limits.max_height <= 0 || e.reach <= limits.max_height);
}

} // namespace

FittedText fit_text(TextEngine& engine, const std::string& text, FontFace face, int pixel_size,
                    const TextLimits& limits) {
    Extent e = extent_of(engine, text, face, pixel_size, limits);
    FittedText fitted{text, pixel_size, e.width, e.height};
    if (within(e, limits)) {
        return fitted;
    }
    // Wrapping: only a text of one line, into as many lines as the label allows.
    float factor = fit_factor(e, limits);
    if (limits.max_lines > 1 && factor < k_shrink_before_wrap &&
        text.find('\n') == std::string::npos) {
        const std::u32string line = decode_utf8(text);
        float needed = factor * k_gain_per_line;
        for (int lines = 2; lines <= limits.max_lines; ++lines) {
            std::optional<std::string> broken = break_into(engine, line, face, pixel_size, lines);
            if (!broken) {
                break;
            }
            const Extent b = extent_of(engine, *broken, face, pixel_size, limits);
            const float f = fit_factor(b, limits);
            if (f >= needed) {
                fitted = FittedText{std::move(*broken), pixel_size, b.width, b.height};
                factor = f;
                needed = f * k_gain_per_line;
            }
            if (factor >= k_shrink_before_wrap) {
                break;
            }
        }
        if (factor >= 1) {
            return fitted;
        }
    }
    // Smaller until it fits: sizes are whole pixels and glyphs are hinted, so the width is
    // not quite proportional to the size.
    int size = std::max(1, static_cast<int>(static_cast<float>(pixel_size) * factor));
    for (;;) {
        const Extent s = extent_of(engine, fitted.text, face, size, limits);
        fitted.pixel_size = size;
        fitted.width = s.width;
        fitted.height = s.height;
        if (size <= 1 || within(s, limits)) {
            return fitted;
        }
        --size;
    }
}

std::optional<LabelPlacement> LabelLayout::place(const TextLabel& label, const Camera& camera,
                                                 int surface_height) {
    if (label.text.empty()) {
        return std::nullopt;
    }
    const Node& node = label.node();
    const Vec3 scale = node.world_scale();
    const float ppu = camera.pixels_per_unit();
    const float em = label.char_size * std::fabs(scale.y) * ppu;
    const int pixel_size = static_cast<int>(std::lround(em * label.scale));
    if (pixel_size < 1) {
        return std::nullopt;
    }
    TextLimits limits;
    limits.max_width =
        static_cast<int>(std::floor(label.max_width * std::fabs(scale.x) * ppu + 0.001f));
    limits.max_height =
        static_cast<int>(std::floor(label.max_height * std::fabs(scale.y) * ppu + 0.001f));
    limits.max_lines = std::max(1, label.max_lines);
    if (label.max_width > 0) {
        limits.max_width = std::max(1, limits.max_width);
    }
    if (label.max_height > 0) {
        limits.max_height = std::max(1, limits.max_height);
    }

    std::string key = std::to_string(static_cast<int>(label.font)) + '|' +
                      std::to_string(pixel_size) + '|' + std::to_string(limits.max_width) + '|' +
                      std::to_string(limits.max_height) + '|' + std::to_string(limits.max_lines) +
                      '|' + label.text;
    auto it = m_fitted.find(key);
    if (it == m_fitted.end()) {
        if (m_fitted.size() >= k_max_remembered) {
            m_fitted.clear();
        }
        it = m_fitted
                 .emplace(std::move(key),
                          fit_text(m_engine, label.text, label.font, pixel_size, limits))
                 .first;
    }
    LabelPlacement placed;
    placed.fitted = it->second;
    if (placed.fitted.width <= 0 || placed.fitted.height <= 0) {
        return std::nullopt;
    }
    placed.designed_size = std::max(1, static_cast<int>(std::lround(em)));
    const Vec3 at = camera.world_to_screen(node.world_position());
    const auto width = static_cast<float>(placed.fitted.width);
    placed.left = at.x - width / 2.0f;
    if (label.align == TextAlign::Left) {
        placed.left = at.x;
    } else if (label.align == TextAlign::Right) {
        placed.left = at.x - width;
    }
    placed.top =
        static_cast<float>(surface_height) - at.y - static_cast<float>(placed.fitted.height) / 2.0f;
    return placed;
}

} // namespace host
