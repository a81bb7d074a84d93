#include "host/sdl/font_fallback.h"

#include <algorithm>
#include <fontconfig/fontconfig.h>

namespace host::text {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// The search stops at the first range that does not end before c, so only that range's start is
// left to check. In k_spaces, 0x2005 stops at 0x2000-0x200A and is found; 0x200B stops at
// 0x2028-0x2029, which starts after it, and is not.
template <std::size_t N> bool in_ranges(char32_t c, const Range (&ranges)[N]) {
    const auto* it = std::lower_bound(std::begin(ranges), std::end(ranges), c,
                                      [](const Range& r, char32_t v) { return r.last < v; });
    return it != std::end(ranges) && it->first <= c;
}

// Sorted, non-overlapping tables.
constexpr Range k_spaces[] = {
    {0x0009, 0x0009}, {0x000B, 0x000C}, {0x0020, 0x0020}, {0x0085, 0x0085},
    {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A}, {0x2028, 0x2029},
    {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

// The gaps at 0x0009, 0x000B-0x000C and 0x0085 are the control codes that k_spaces lists as white
// space.
constexpr Range k_controls[] = {
    {0x0000, 0x0008}, {0x000A, 0x000A}, {0x000D, 0x001F}, {0x007F, 0x0084}, {0x0086, 0x009F},
};

// Default-ignorable code points: they have no look of their own.
constexpr Range k_invisibles[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// Combining marks of the scripts the app is translated into, and the generic blocks.
constexpr Range k_marks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7},   {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4},   {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0711, 0x0711},
    {0x0730, 0x074A}, {0x08CA, 0x08E1},   {0x08E3, 0x08FF}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1},   {0x0EB4, 0x0EBC}, {0x0EC8, 0x0ECE}, {0x1161, 0x11FF},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},   {0x20D0, 0x20F0}, {0x2DE0, 0x2DFF}, {0x302A, 0x302F},
    {0x3099, 0x309A}, {0xA66F, 0xA672},   {0xA674, 0xA67D}, {0xA69E, 0xA69F}, {0xD7B0, 0xD7FF},
    {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF},
};

// Digits, punctuation and symbols that several scripts share.
constexpr Range k_neutrals[] = {
    {0x0021, 0x0040}, {0x005B, 0x0060}, {0x007B, 0x007E}, {0x00A1, 0x00BF}, {0x00D7, 0x00D7},
    {0x00F7, 0x00F7}, {0x2010, 0x2027}, {0x2030, 0x205E}, {0x2070, 0x209F}, {0x20A0, 0x20CF},
    {0x2100, 0x218F}, {0x2190, 0x2BFF}, {0x3001, 0x3004}, {0x3008, 0x3020}, {0x3030, 0x3030},
    {0x30FB, 0x30FC}, {0xFF01, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65},
};

// The tag points to a string literal, so a FontRun can keep the pointer without owning it.
struct ScriptRange {
    char32_t first;
    char32_t last;
    const char* tag;
};

// Must stay sorted and free of overlaps for script_tag. It is independent of the kinds above:
// 0x064B is a Mark to char_kind and still "Arab" here.
constexpr ScriptRange k_scripts[] = {
    {0x0041, 0x005A, "Latn"},   {0x0061, 0x007A, "Latn"}, {0x00AA, 0x00AA, "Latn"},
    {0x00BA, 0x00BA, "Latn"},   {0x00C0, 0x00D6, "Latn"}, {0x00D8, 0x00F6, "Latn"},
    {0x00F8, 0x024F, "Latn"},   {0x0370, 0x03FF, "Grek"}, {0x0400, 0x052F, "Cyrl"},
    {0x0600, 0x06FF, "Arab"},   {0x0750, 0x077F, "Arab"}, {0x08A0, 0x08FF, "Arab"},
    {0x0E00, 0x0E7F, "Thai"},   {0x1100, 0x11FF, "Hang"}, {0x1C80, 0x1C8F, "Cyrl"},
    {0x1E00, 0x1EFF, "Latn"},   {0x1F00, 0x1FFF, "Grek"}, {0x2C60, 0x2C7F, "Latn"},
    {0x2DE0, 0x2DFF, "Cyrl"},   {0x2E80, 0x2FDF, "Hani"}, {0x3005, 0x3005, "Hani"},
    {0x3007, 0x3007, "Hani"},   {0x3021, 0x3029, "Hani"}, {0x3041, 0x309F, "Hira"},
    {0x30A0, 0x30FA, "Kana"},   {0x30FD, 0x30FF, "Kana"}, {0x3130, 0x318F, "Hang"},
    {0x31F0, 0x31FF, "Kana"},   {0x3400, 0x4DBF, "Hani"}, {0x4E00, 0x9FFF, "Hani"},
    {0xA640, 0xA69F, "Cyrl"},   {0xA720, 0xA7FF, "Latn"}, {0xA960, 0xA97F, "Hang"},
    {0xAB30, 0xAB6F, "Latn"},   {0xAC00, 0xD7FF, "Hang"}, {0xF900, 0xFAFF, "Hani"},
    {0xFB50, 0xFDFF, "Arab"},   {0xFE70, 0xFEFE, "Arab"}, {0xFF21, 0xFF3A, "Latn"},
    {0xFF41, 0xFF5A, "Latn"},   {0xFF66, 0xFF9F, "Kana"}, {0xFFA0, 0xFFDC, "Hang"},
    {0x20000, 0x3FFFF, "Hani"},
};

// Characters of these kinds extend the cluster before them in split_runs.
bool attaches_to_previous(CharKind kind) {
    return kind == CharKind::Mark || kind == CharKind::Invisible;
}

} // namespace

// The order of the tests matters where tables overlap: 0x00AD is in both k_invisibles and
// k_neutrals, and counts as Invisible because that table is asked first.
CharKind char_kind(char32_t c) {
    if (in_ranges(c, k_spaces)) {
        return CharKind::Space;
    }
    if (in_ranges(c, k_controls)) {
        return CharKind::Control;
    }
    if (in_ranges(c, k_invisibles)) {
        return CharKind::Invisible;
    }
    if (in_ranges(c, k_marks)) {
        return CharKind::Mark;
    }
    if (in_ranges(c, k_neutrals)) {
        return CharKind::Neutral;
    }
    // Whatever no table lists is a Letter, so an emoji such as 0x1F600 looks for its own font
    // instead of staying in the current run.
    return CharKind::Letter;
}

// Same search as in_ranges, but the range found is needed for its tag. The digit 0x0037 stops at
// 0x0041-0x005A, which starts after it, so it gives nullptr.
const char* script_tag(char32_t c) {
    const auto* it = std::lower_bound(std::begin(k_scripts), std::end(k_scripts), c,
                                      [](const ScriptRange& r, char32_t v) { return r.last < v; });
    if (it != std::end(k_scripts) && it->first <= c) {
        return it->tag;
    }
    return nullptr;
}

std::vector<std::u32string> split_lines(std::u32string_view text) {
    // Starting with one empty line means the result is never empty: "a\r\nb\n" gives "a", "b" and
    // "".
    std::vector<std::u32string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            if (!lines.back().empty() && lines.back().back() == U'\r') {
                lines.back().pop_back();
            }
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

namespace {

// Whether a font can draw every character of a cluster. Spaces can always fall back to U+0020
// and invisible characters are dropped, so neither needs its own glyph.
bool covers(const GlyphTest& has_glyph, std::size_t font, std::u32string_view cluster) {
    for (char32_t c : cluster) {
        switch (char_kind(c)) {
        case CharKind::Invisible:
        case CharKind::Control:
            break;
        case CharKind::Space:
            if (!has_glyph(font, c) && !has_glyph(font, U' ')) {
                return false;
            }
            break;
        default:
            if (!has_glyph(font, c)) {
                return false;
            }
        }
    }
    return true;
}

// The font a cluster is drawn in: the current run's font for a cluster that is not a letter,
// where it covers it; else the first of the chain that covers the whole cluster, else the first
// that has its base character; else the current font, which shows it as a missing-glyph box.
std::size_t choose_font(std::u32string_view cluster, CharKind base_kind, bool have_current,
                        std::size_t current, std::span<const std::size_t> chain,
                        const GlyphTest& has_glyph) {
    const bool sticky = base_kind != CharKind::Letter;
    if (sticky && have_current && covers(has_glyph, current, cluster)) {
        return current;
    }
    for (std::size_t font : chain) {
        if (covers(has_glyph, font, cluster)) {
            return font;
        }
    }
    if (base_kind != CharKind::Space) {
        for (std::size_t font : chain) {
            if (has_glyph(font, cluster.front())) {
                return font;
            }
        }
    }
    // Nothing draws it: keep it inline with what surrounds it, as a missing-glyph box.
    return current;
}

// Adds a cluster to the text a run draws: spaces the font lacks become U+0020, invisible
// characters stay only where the font has them, controls go; a character the font cannot
// draw is noted once in `missing`.
void append_cluster(std::u32string& drawn, std::u32string_view cluster, std::size_t font,
                    const GlyphTest& has_glyph, std::vector<char32_t>& missing) {
    for (char32_t c : cluster) {
        switch (char_kind(c)) {
        case CharKind::Space:
            drawn += (c != U'\t' && has_glyph(font, c)) ? c : U' ';
            break;
        case CharKind::Invisible:
            if (has_glyph(font, c)) {
                drawn += c;
            }
            break;
        case CharKind::Control:
            break;
        default:
            drawn += c;
            if (!has_glyph(font, c) &&
                std::find(missing.begin(), missing.end(), c) == missing.end()) {
                missing.push_back(c);
            }
        }
    }
}

// Each run's script: that of its first character with a script of its own.
void tag_scripts(std::vector<FontRun>& runs) {
    for (FontRun& run : runs) {
        for (char32_t c : run.text) {
            if (const char* tag = script_tag(c)) {
                run.script = tag;
                break;
            }
        }
    }
}

} // namespace

RunSplit split_runs(std::u32string_view line, std::span<const std::size_t> chain,
                    const GlyphTest& has_glyph) {
    RunSplit split;
    if (chain.empty()) {
        return split;
    }
    std::size_t i = 0;
    while (i < line.size()) {
        const CharKind base_kind = char_kind(line[i]);
        if (base_kind == CharKind::Control) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < line.size() && attaches_to_previous(char_kind(line[end]))) {
            ++end;
        }
        const std::u32string_view cluster = line.substr(i, end - i);
        i = end;

        const bool have_current = !split.runs.empty();
        const std::size_t current = have_current ? split.runs.back().font : chain.front();
        const std::size_t font =
            choose_font(cluster, base_kind, have_current, current, chain, has_glyph);
        if (!have_current || split.runs.back().font != font) {
            split.runs.push_back(FontRun{font, {}, "Zyyy"});
        }
        append_cluster(split.runs.back().text, cluster, font, has_glyph, split.missing);
    }
    tag_scripts(split.runs);
    return split;
}

// Two patterns are owned here: the request, released once matched, and the match, which must live
// until the file path has been copied out of it.
std::optional<FontFile> find_font_family(const std::string& family) {
    if (!FcInit()) {
        return std::nullopt;
    }
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) {
        return std::nullopt;
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    // Both substitutions have to be applied to the request before FcFontMatch, which expects a
    // completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        return std::nullopt;
    }

    // fontconfig always answers with some font; only a face of the family asked for counts.
    bool same_family = false;
    FcChar8* name = nullptr;
    // A face can carry several family names, for instance in different languages, so each is
    // compared, ignoring case.
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) {
            same_family = true;
            break;
        }
    }
    FcChar8* file = nullptr;
    int index = 0;
    std::optional<FontFile> found;
    if (same_family && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // A match without a face index is taken as the first face of its file.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) {
            index = 0;
        }
        // The path is copied into a std::string here because the file pointer belongs to the
        // match, destroyed next.
        found = FontFile{family, reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return found;
}

} // namespace host::text
