/*
 * Turns UTF-8 text into an RGBA image, choosing for each character a font that has it and mixing
 * fonts within one line. Creating an engine opens one font per place in the caller's families and
 * builds two fallback chains of indexes into that font list. Layout then splits the text into
 * lines and single-font runs, takes each run's font at the wanted size from a small cache, and
 * places the runs on a shared baseline. Rendering and measuring both go through that layout, so
 * they agree on line heights; only rendering keeps the drawn surfaces and blends them. The glyph
 * queries stop after the split and open no sized font.
 */
#include "host/sdl/text_engine.h"

#include "host/log.h"
#include "host/sdl/font_fallback.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <initializer_list>
#include <optional>

namespace host {
namespace {

// Size the coverage fonts are opened at: which glyphs a face has does not depend on it.
constexpr int k_coverage_size = 16;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL_ttf keeps one error string that later calls can overwrite, so this has to be read right
// after the call that failed.
std::string ttf_error() {
    const char* text = TTF_GetError();
    return text && *text ? text : "unknown error";
}

// Draws one run in opaque white; only the alpha (the coverage) is used afterwards. The
// surface is made 32-bit ARGB whatever SDL_ttf hands back, so alpha_at() can read it.
SurfacePtr draw_run(TTF_Font* font, const std::string& text) {
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // The new surface is made before reset() frees the old one. A failed conversion leaves the
        // pointer null, so callers see it just like a failed draw.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return surface;
}

// Surfaces made by SDL_ttf and SDL_ConvertSurfaceFormat are never RLE, so their pixels can
// be read without locking.
std::uint8_t alpha_at(const SDL_Surface* surface, int x, int y) {
    // Steps by pitch rather than by width * 4, because surface rows may be padded.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface->pitch;
    std::uint32_t pixel = 0;
    // Copying into an integer avoids alignment and aliasing trouble, and puts alpha in the top
    // byte on either byte order: 0x80FFFFFF gives 0x80.
    SDL_memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
    return static_cast<std::uint8_t>(pixel >> 24);
}

// The first and last rows holding any ink, if there are any.
std::optional<std::pair<int, int>> ink_rows(const SDL_Surface* surface) {
    // Both rows are inclusive. With ink on rows 3 to 9 the result is {3, 9}, and a surface with no
    // ink, such as a space, gives nullopt.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alpha_at(surface, x, y) != 0) {
                if (top < 0) {
                    top = y;
                }
                bottom = y;
                // One inked pixel settles the row; the scan goes on to later rows because any of
                // them may still move the bottom.
                break;
            }
        }
    }
    if (top < 0) {
        return std::nullopt;
    }
    return std::pair{top, bottom};
}

// The first row where `underlined` has more ink than `plain`: the top of the underline.
int first_added_row(const SDL_Surface* plain, const SDL_Surface* underlined) {
    // The two surfaces may differ in size, so only the area they share is compared; -1 means no
    // added ink was found there.
    const int rows = std::min(plain->h, underlined->h);
    const int cols = std::min(plain->w, underlined->w);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            if (alpha_at(underlined, x, y) > alpha_at(plain, x, y)) {
                return y;
            }
        }
    }
    return -1;
}

SurfacePtr draw_underlined(TTF_Font* font, const std::string& text) {
    const int style = TTF_GetFontStyle(font);
    // The font is shared through the cache, so its style is put back after drawing; otherwise
    // every later run in it would come out underlined.
    TTF_SetFontStyle(font, style | TTF_STYLE_UNDERLINE);
    SurfacePtr surface = draw_run(font, text);
    TTF_SetFontStyle(font, style);
    return surface;
}

// Lists alternatives for a message: names A and B give "A or B", and an empty list gives an empty
// string.
std::string join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        out += out.empty() ? "" : " or ";
        out += name;
    }
    return out;
}

// The row of the baseline in a surface SDL_ttf drew for `text`. `underline_row` caches,
// per opened font, where SDL_ttf puts the underline of a run that does not overflow.
int surface_baseline(TTF_Font* font, int& underline_row, const std::string& text,
                     const SDL_Surface* surface, const std::string& family) {
    const int ascent = TTF_FontAscent(font);
    // A surface of exactly the font's height has not been stretched, so the baseline is at the
    // ascent and the two extra draws below are avoided.
    if (surface->h == TTF_FontHeight(font)) {
        return ascent;
    }
    // The surface is taller than the font: glyphs reach above the ascent, below the descent,
    // or both, and SDL_ttf does not say by how much the baseline moved down. The underline
    // sits at a fixed distance from the baseline, so drawing the run once more underlined
    // shows where the baseline went.
    if (underline_row < 0) {
        // A space has no ink of its own, so the first row that differs is the underline itself.
        // The row is stored in the cached font, which makes this a one-time cost per font and
        // size.
        SurfacePtr space = draw_run(font, " ");
        SurfacePtr underlined = draw_underlined(font, " ");
        if (!space || !underlined) {
            return ascent;
        }
        underline_row = first_added_row(space.get(), underlined.get());
    }
    SurfacePtr underlined = draw_underlined(font, text);
    const int row = underlined ? first_added_row(surface, underlined.get()) : -1;
    if (row < 0 || underline_row < 0) {
        log_warning("text engine: cannot find the baseline of a tall run in " + family);
        return ascent;
    }
    // The underline moves down with the baseline, so its shift is the baseline's shift. With
    // ascent 20, the usual underline at row 23 and this one at row 27, the baseline is at row 24.
    // A run that only grew downwards has no shift and keeps the plain ascent.
    return ascent + std::max(0, row - underline_row);
}

} // namespace

// A font face found for one of the places. The path and index are kept so that sized_font() can
// open the same face again at any size.
struct TextEngine::OpenFont {
    std::string family;
    std::string path;
    int index = 0;
    // Owned by the engine and closed in its destructor; the struct itself frees nothing, so copies
    // of it are harmless but must not be closed twice.
    TTF_Font* coverage = nullptr; // opened once, only to ask which glyphs exist
};

// A face opened at one pixel size. The handle is closed on eviction or by the engine's destructor,
// not by this struct.
struct TextEngine::CachedFont {
    // Index into m_fonts, which together with pixel_size is the cache key.
    std::size_t font = 0;
    int pixel_size = 0;
    TTF_Font* ttf = nullptr;
    int underline_row = -1; // where SDL_ttf puts the underline, found on first need
};

// The result of lay_out(): lines from top to bottom, each with its runs from left to right. A
// width of 0 means there is nothing to draw.
struct TextEngine::Layout {
    struct Run {
        int x = 0;        // left edge within the line
        int baseline = 0; // row of the baseline within the surface
        // Null when the layout was made only for measuring.
        SurfacePtr surface;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
        // Ascent and descent are distances above and below the line's shared baseline, and their
        // sum is the line's height.
        int ascent = 0;
        int descent = 0;
    };
    std::vector<Line> lines;
    int width = 0;
    int height = 0;
};

TextEngine::TextEngine() = default;

Result<std::unique_ptr<TextEngine>> TextEngine::create() {
    return create(FontFamilies{});
}

Result<std::unique_ptr<TextEngine>> TextEngine::create(const FontFamilies& families) {
    std::unique_ptr<TextEngine> engine(new TextEngine());
    // SDL_ttf counts TTF_Init calls, so engines can come and go independently.
    if (TTF_Init() != 0) {
        // The engine is destroyed here with m_ttf_started still false, so its destructor does not
        // call TTF_Quit for an init that failed.
        return fail("text engine: cannot start sdl_ttf: " + ttf_error());
    }
    engine->m_ttf_started = true;

    // One role a font can fill, with its candidate families in order of preference. `font` becomes
    // an index into m_fonts once a candidate has been opened.
    struct Place {
        const char* what;
        const std::vector<std::string>* names;
        bool required;
        std::optional<std::size_t> font;
    };
    // The order here must match the names in the structured binding further down, which unpacks
    // this array by position.
    Place places[] = {
        {"ordinary text", &families.ordinary, true, {}},
        {"arabic", &families.arabic, false, {}},
        {"chinese, japanese and korean", &families.cjk, false, {}},
        {"thai", &families.thai, true, {}},
        {"last resort", &families.last_resort, false, {}},
    };
    // Collected rather than failing at the first gap, so that one error names every required font
    // that has to be installed.
    std::vector<std::string> missing;
    for (Place& place : places) {
        for (const std::string& name : *place.names) {
            std::optional<text::FontFile> file = text::find_font_family(name);
            if (!file) {
                // A family that is not installed, or whose file does not open, only passes the
                // turn to the next name; the first that opens wins.
                continue;
            }
            TTF_Font* coverage = TTF_OpenFontIndex(file->path.c_str(), k_coverage_size,
                                                   static_cast<long>(file->index));
            if (!coverage) {
                log_warning("text engine: cannot open " + file->path + ": " + ttf_error());
                continue;
            }
            // The size before push_back is the index the new font is about to get.
            place.font = engine->m_fonts.size();
            engine->m_fonts.push_back(OpenFont{file->family, file->path, file->index, coverage});
            break;
        }
        if (!place.font) {
            if (place.required) {
                missing.push_back(join(*place.names));
            } else {
                log_warning("text engine: no font for " + std::string(place.what) + " (" +
                            join(*place.names) + "), such text will show boxes");
            }
        }
    }
    if (!missing.empty()) {
        std::string text = "text engine: missing fonts: ";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            text += (i ? ", " : "") + missing[i];
        }
        // Returning drops the engine, whose destructor closes the fonts opened so far.
        return fail(text);
    }

    // Appends a place's font to a chain, passing over a place that found none. Chain order is the
    // order of preference in split_runs().
    auto add = [](std::vector<std::size_t>& chain, const std::optional<std::size_t>& font) {
        if (font && std::find(chain.begin(), chain.end(), *font) == chain.end()) {
            chain.push_back(*font);
        }
    };
    const auto& [ordinary, arabic, cjk, thai, last_resort] = places;
    // Thai comes late in the ordinary chain so Thai words in an ordinary label still draw.
    for (const Place* place : {&ordinary, &arabic, &cjk, &thai, &last_resort}) {
        add(engine->m_ordinary_chain, place->font);
    }
    // The Thai font has no digits or Latin punctuation: those come from the ordinary chain.
    for (const Place* place : {&thai, &ordinary, &arabic, &cjk, &last_resort}) {
        add(engine->m_thai_chain, place->font);
    }
    return engine;
}

TextEngine::~TextEngine() {
    // Fonts have to be closed while SDL_ttf is still running, so both lists are emptied before
    // TTF_Quit.
    for (CachedFont& cached : m_cache) {
        TTF_CloseFont(cached.ttf);
    }
    m_cache.clear();
    for (OpenFont& font : m_fonts) {
        TTF_CloseFont(font.coverage);
    }
    m_fonts.clear();
    if (m_ttf_started) {
        TTF_Quit();
    }
}

const std::vector<std::size_t>& TextEngine::chain(FontFace face) const {
    return face == FontFace::Thai ? m_thai_chain : m_ordinary_chain;
}

std::vector<std::string> TextEngine::chain_families(FontFace face) const {
    std::vector<std::string> names;
    for (std::size_t font : chain(face)) {
        names.push_back(m_fonts[font].family);
    }
    return names;
}

// Asks the font opened at the coverage size, so looking up glyphs neither opens sized fonts nor
// disturbs the cache order.
bool TextEngine::has_glyph(std::size_t font, char32_t c) const {
    return TTF_GlyphIsProvided32(m_fonts[font].coverage, static_cast<Uint32>(c)) != 0;
}

// Keeps the most recently used font at the front of a list. The returned pointer survives
// reordering, but a later call may evict its entry, so use it before asking for many other fonts.
Result<TextEngine::CachedFont*> TextEngine::sized_font(std::size_t font, int pixel_size) {
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->font == font && it->pixel_size == pixel_size) {
            m_cache.splice(m_cache.begin(), m_cache, it);
            return &m_cache.front();
        }
    }
    const OpenFont& open = m_fonts[font];
    TTF_Font* ttf = TTF_OpenFontIndex(open.path.c_str(), pixel_size, static_cast<long>(open.index));
    if (!ttf) {
        return fail("text engine: cannot open " + open.path + ": " + ttf_error());
    }
    // The text comes in visual order, right-to-left scripts included.
    TTF_SetFontDirection(ttf, TTF_DIRECTION_LTR);
    // The underline row starts as -1 because it depends on the pixel size and must be found again
    // for each opened font.
    m_cache.push_front(CachedFont{font, pixel_size, ttf, -1});
    // Each miss adds one entry, so dropping one from the back is enough to hold the limit, and the
    // font just opened is at the front.
    if (m_cache.size() > k_font_cache_size) {
        TTF_CloseFont(m_cache.back().ttf);
        m_cache.pop_back();
    }
    return &m_cache.front();
}

// Places the runs of each line and works out the size of the whole. Without keep_surfaces, a run
// is drawn only when its height cannot be trusted from the font's metrics, which keeps measuring
// cheap.
Result<TextEngine::Layout> TextEngine::lay_out(std::string_view utf8, FontFace face, int pixel_size,
                                               bool keep_surfaces) {
    if (pixel_size <= 0 || pixel_size > k_max_pixel_size) {
        return fail("text engine: pixel size " + std::to_string(pixel_size) + " out of range");
    }
    const std::vector<std::size_t>& fonts = chain(face);
    const std::size_t primary = fonts.front();
    Result<CachedFont*> primary_font = sized_font(primary, pixel_size);
    if (!primary_font) {
        return fail(primary_font.error());
    }
    // Every line is at least as tall as the face's own font, whatever it holds, so labels of
    // one face line up; runs of other fonts make it taller only by the ink they really have.
    const int floor_ascent = TTF_FontAscent((*primary_font)->ttf);
    // Taken as the remainder of the height, so a line without taller runs is exactly as tall as
    // the font: height 24 with ascent 19 leaves 5.
    const int floor_descent = TTF_FontHeight((*primary_font)->ttf) - floor_ascent;
    const text::GlyphTest has = [this](std::size_t font, char32_t c) { return has_glyph(font, c); };

    Layout layout;
    for (const std::u32string& line_text : text::split_lines(text::decode_utf8(utf8))) {
        Layout::Line line;
        line.ascent = floor_ascent;
        line.descent = floor_descent;
        for (const text::FontRun& run : text::split_runs(line_text, fonts, has).runs) {
            const std::string run_utf8 = text::encode_utf8(run.text);
            if (run_utf8.empty()) {
                continue;
            }
            Result<CachedFont*> cached = sized_font(run.font, pixel_size);
            if (!cached) {
                return fail(cached.error());
            }
            TTF_Font* ttf = (*cached)->ttf;
            // Set for every run, because the cached font still carries the script of whichever run
            // used it last.
            TTF_SetFontScriptName(ttf, run.script);
            int width = 0;
            int height = 0;
            if (TTF_SizeUTF8(ttf, run_utf8.c_str(), &width, &height) != 0) {
                return fail("text engine: cannot measure text: " + ttf_error());
            }
            // Zero-width text takes no room, and SDL_ttf reports an error when asked to draw it,
            // which would fail the whole label.
            if (width == 0) {
                continue;
            }
            // A run of the face's own font that fits its height cannot stretch the line, so
            // measuring it needs no drawing.
            const bool fits = run.font == primary && height == TTF_FontHeight(ttf);
            // The run starts where the previous one ended. The ascent is right for a run that
            // fits; a drawn run gets its baseline from surface_baseline() below.
            Layout::Run placed{line.width, TTF_FontAscent(ttf), nullptr};
            if (keep_surfaces || !fits) {
                placed.surface = draw_run(ttf, run_utf8);
                if (!placed.surface) {
                    return fail("text engine: cannot draw text: " + ttf_error());
                }
                // The drawn surface's width replaces the measured one, so the next run starts past
                // its last column.
                width = placed.surface->w;
                placed.baseline = surface_baseline(ttf, (*cached)->underline_row, run_utf8,
                                                   placed.surface.get(), m_fonts[run.font].family);
                if (!fits) {
                    if (auto rows = ink_rows(placed.surface.get())) {
                        // With the baseline at row 24 and ink on rows 2 to 31, the run needs 22
                        // rows above and 31 + 1 - 24 = 8 from the baseline down. A run without ink
                        // leaves the line as it is.
                        line.ascent = std::max(line.ascent, placed.baseline - rows->first);
                        line.descent = std::max(line.descent, rows->second + 1 - placed.baseline);
                    }
                }
                if (!keep_surfaces) {
                    placed.surface.reset();
                }
            }
            line.runs.push_back(std::move(placed));
            line.width += width;
        }
        layout.width = std::max(layout.width, line.width);
        layout.height += line.ascent + line.descent;
        layout.lines.push_back(std::move(line));
    }
    // Text with nothing to draw, such as blank lines only, gets height 0 as well, despite the line
    // heights added above.
    if (layout.width == 0) {
        return Layout{};
    }
    // Checked here so that render() does not allocate its buffers for an oversized image.
    if (layout.width > k_max_image_side || layout.height > k_max_image_side) {
        return fail("text engine: text image too large (" + std::to_string(layout.width) + "x" +
                    std::to_string(layout.height) + ")");
    }
    return layout;
}

// Blends the laid-out runs into one coverage map first and applies the colour last, so overlapping
// runs of a translucent colour do not show darker seams.
Result<TextImage> TextEngine::render(std::string_view utf8, FontFace face, int pixel_size,
                                     Color32 color, TextAlign align) {
    Result<Layout> laid = lay_out(utf8, face, pixel_size, true);
    if (!laid) {
        return fail(laid.error());
    }
    const Layout& layout = *laid;
    TextImage image;
    if (layout.width == 0) {
        return image;
    }
    image.width = layout.width;
    image.height = layout.height;
    // Measured from the top of the image, for the first line only.
    image.baseline = layout.lines.front().ascent;

    // Coverage of all runs, joined with "over" so overlapping edges do not double up.
    const auto pixels = static_cast<std::size_t>(image.width) * image.height;
    std::vector<std::uint8_t> coverage(pixels, 0);
    int line_top = 0;
    for (const Layout::Line& line : layout.lines) {
        int left = 0;
        if (align == TextAlign::Center) {
            // An odd remainder goes to the right: a line of 61 in a width of 100 starts at 19.
            left = (layout.width - line.width) / 2;
        } else if (align == TextAlign::Right) {
            left = layout.width - line.width;
        }
        const int baseline_y = line_top + line.ascent;
        for (const Layout::Run& run : line.runs) {
            const SDL_Surface* surface = run.surface.get();
            const int origin_x = left + run.x;
            // Lines up the run's baseline with the line's. This can be negative, as 19 - 24 = -5,
            // because line heights count a fallback run's ink and not its blank rows; hence the
            // bounds check on y.
            const int origin_y = baseline_y - run.baseline;
            for (int sy = 0; sy < surface->h; ++sy) {
                const int y = origin_y + sy;
                if (y < 0 || y >= image.height) {
                    continue;
                }
                for (int sx = 0; sx < surface->w; ++sx) {
                    const int x = origin_x + sx;
                    const std::uint8_t a = alpha_at(surface, sx, sy);
                    if (a == 0 || x < 0 || x >= image.width) {
                        continue;
                    }
                    std::uint8_t& c = coverage[static_cast<std::size_t>(y) * image.width + x];
                    // Adds a share of what is still uncovered, rounded: 128 over 128 gives 128 +
                    // 64 = 192. The sum cannot pass 255, so the cast loses nothing.
                    c = static_cast<std::uint8_t>(c + (a * (255 - c) + 127) / 255);
                }
            }
        }
        line_top += line.ascent + line.descent;
    }

    image.rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        // The colour is written unscaled even where coverage is 0: the image has straight, not
        // premultiplied, alpha.
        image.rgba[i * 4 + 0] = color.r;
        image.rgba[i * 4 + 1] = color.g;
        image.rgba[i * 4 + 2] = color.b;
        image.rgba[i * 4 + 3] = static_cast<std::uint8_t>((coverage[i] * color.a + 127) / 255);
    }
    return image;
}

InkBox ink_box(const TextImage& image, std::uint8_t min_alpha) {
    // Starts inside out, so the first matching pixel sets all four sides. Right and bottom are
    // exclusive: a lone pixel at (3, 5) gives left 3, top 5, right 4, bottom 6.
    InkBox box{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] >= min_alpha) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box.empty() ? InkBox{} : box;
}

// Failures are logged and come back as {0, 0}, which a caller cannot tell from text with nothing
// to draw.
std::pair<int, int> TextEngine::measure(std::string_view utf8, FontFace face, int pixel_size) {
    Result<Layout> laid = lay_out(utf8, face, pixel_size, false);
    if (!laid) {
        log_line(laid.error());
        return {0, 0};
    }
    return {laid->width, laid->height};
}

// Lists each character that no font of the chain has once, in the order split_runs() first reports
// it.
std::vector<char32_t> TextEngine::missing_glyphs(std::string_view utf8, FontFace face) {
    const text::GlyphTest has = [this](std::size_t font, char32_t c) { return has_glyph(font, c); };
    std::vector<char32_t> missing;
    for (const std::u32string& line : text::split_lines(text::decode_utf8(utf8))) {
        for (char32_t c : text::split_runs(line, chain(face), has).missing) {
            if (std::find(missing.begin(), missing.end(), c) == missing.end()) {
                missing.push_back(c);
            }
        }
    }
    return missing;
}

// Uses the same split as lay_out(), but still reports runs that lay_out() drops for having no
// width. The first field is the line's index, counted from 0.
std::vector<TextRun> TextEngine::runs(std::string_view utf8, FontFace face) {
    const text::GlyphTest has = [this](std::size_t font, char32_t c) { return has_glyph(font, c); };
    std::vector<TextRun> out;
    const std::vector<std::u32string> lines = text::split_lines(text::decode_utf8(utf8));
    for (std::size_t n = 0; n < lines.size(); ++n) {
        for (const text::FontRun& run : text::split_runs(lines[n], chain(face), has).runs) {
            if (!run.text.empty()) {
                out.push_back(TextRun{n, m_fonts[run.font].family, text::encode_utf8(run.text)});
            }
        }
    }
    return out;
}

} // namespace host
