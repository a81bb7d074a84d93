#pragma once

// Draws UTF-8 labels into RGBA images with SDL2_ttf. Fonts are found by family name through
// fontconfig. Each face of the app has a chain of fonts; a line is cut into runs of
// consecutive code points drawn by the same font (the first of the chain that has the glyph)
// and the runs are set side by side on one baseline, so a label can mix scripts. Right-to-left
// text is expected already in visual order (Arabic in presentation forms), so everything is
// laid out left to right. Works on SDL surfaces only: no window or renderer is needed.
// One engine is used from one thread at a time.

#include "host/color.h"
#include "host/result.h"
#include "host/text_style.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

// Straight (not premultiplied) alpha, 8-bit RGBA, top row first. Every pixel carries the
// colour asked for; only alpha varies. `baseline` is the row of the first line's baseline.
struct TextImage {
    int width = 0;
    int height = 0;
    int baseline = 0;
    std::vector<std::uint8_t> rgba;
};

// Where a text image has ink: the columns and rows (top row 0) from the first to one past the
// last that hold a pixel at least `min_alpha` opaque. Empty (all 0) when there is none.
struct InkBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    [[nodiscard]] bool empty() const { return right <= left || bottom <= top; }
};
// Anti-aliased fringes fainter than this do not read as part of a letter.
inline constexpr std::uint8_t k_ink_alpha = 96;
[[nodiscard]] InkBox ink_box(const TextImage& image, std::uint8_t min_alpha = k_ink_alpha);

// The family names tried for each place of the chains, best first. The ordinary and Thai
// places are required; the others are skipped, with a log line, when not installed.
struct FontFamilies {
    std::vector<std::string> ordinary{"Noto Sans"};
    std::vector<std::string> arabic{"Noto Sans Arabic", "Noto Naskh Arabic"};
    std::vector<std::string> cjk{"Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC",
                                 "Noto Sans CJK KR"};
    std::vector<std::string> thai{"Noto Sans Thai"};
    std::vector<std::string> last_resort{"DejaVu Sans"};
};

// One run of a laid-out line, for checking which font draws what.
struct TextRun {
    std::size_t line = 0;
    std::string family; // family name of the font drawing the run
    std::string utf8;   // the code points drawn, as UTF-8
};

class TextEngine {
public:
    // Finds the fonts with fontconfig and opens them. Fails, naming the families, when the
    // ordinary or the Thai font is missing.
    [[nodiscard]] static Result<std::unique_ptr<TextEngine>> create();
    [[nodiscard]] static Result<std::unique_ptr<TextEngine>> create(const FontFamilies& families);

    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // Draws UTF-8 text in one colour. `pixel_size` is the em size in pixels (a line is about
    // 1.4 times as tall, 1.5 for Thai). '\n' breaks lines; lines are aligned within the block.
    // Invalid UTF-8 is drawn as U+FFFD. Text with nothing to draw gives a 0x0 image, not an error.
    [[nodiscard]] Result<TextImage> render(std::string_view utf8, FontFace face, int pixel_size,
                                           Color32 color, TextAlign align = TextAlign::Center);

    // The width and height render() would give, without composing the image. Runs of the
    // face's own font are only measured; runs of fallback fonts are drawn to find their ink.
    [[nodiscard]] std::pair<int, int> measure(std::string_view utf8, FontFace face, int pixel_size);

    // Code points of the text that no font of the chain can draw (they would show as the
    // missing-glyph box), each once, in order of appearance. Spaces, line breaks, controls
    // and invisible format characters count as drawable.
    [[nodiscard]] std::vector<char32_t> missing_glyphs(std::string_view utf8, FontFace face);

    // How the text is cut into runs, line by line.
    [[nodiscard]] std::vector<TextRun> runs(std::string_view utf8, FontFace face);

    // The family names of a face's chain, in order.
    [[nodiscard]] std::vector<std::string> chain_families(FontFace face) const;

    static constexpr int k_max_pixel_size = 512;
    static constexpr int k_max_image_side = 16384;
    static constexpr std::size_t k_font_cache_size = 32;

private:
    struct OpenFont;   // a font file of the chains, with its coverage font
    struct CachedFont; // a font opened at one pixel size
    struct Layout;

    TextEngine();
    // The font opened at a pixel size, from a small cache of recently used ones.
    [[nodiscard]] Result<CachedFont*> sized_font(std::size_t font, int pixel_size);
    [[nodiscard]] const std::vector<std::size_t>& chain(FontFace face) const;
    [[nodiscard]] bool has_glyph(std::size_t font, char32_t c) const;
    [[nodiscard]] Result<Layout> lay_out(std::string_view utf8, FontFace face, int pixel_size,
                                         bool keep_surfaces);

    bool m_ttf_started = false;
    std::vector<OpenFont> m_fonts;
    std::vector<std::size_t> m_ordinary_chain;
    std::vector<std::size_t> m_thai_chain;
    std::list<CachedFont> m_cache; // most recently used first
};

} // namespace host
