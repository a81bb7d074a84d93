/*
 * Prepares text in one pass over its code points: diacritics are dropped and digits replaced while
 * a line is collected, then each line goes through FriBidi for joining and reordering. Doing the
 * replacements first means FriBidi sees the final characters. Line breaks are written between the
 * shaped lines and never reach it.
 */
#include "host/arabic_shaper.h"

#include "host/utf8.h"
#include "host/xml_document.h"

#include <fribidi.h>
#include <vector>

namespace host {
namespace {

std::vector<FriBidiChar> decode(std::string_view utf8) {
    std::u32string text = decode_utf8(utf8);
    return {text.begin(), text.end()};
}

void encode(FriBidiChar c, std::string& out) {
    append_utf8(out, static_cast<char32_t>(c));
}

// The second range stops short of U+FEFF, which is a filler and must not make a text count as
// shaped.
bool is_presentation_form(FriBidiChar c) {
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

// Harakat, Quranic annotation marks and the superscript alef.
bool is_tashkeel(FriBidiChar c) {
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 ||
           c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

// FriBidi leaves a zero-width no-break space where a ligature swallowed a letter; the
// direction marks have no glyph either. The renderer must not see them.
bool is_filler(FriBidiChar c) {
    return c == 0xFEFF || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

void shape_line(std::vector<FriBidiChar> line, std::string& out) {
    if (line.empty()) {
        return;
    }
    std::vector<FriBidiChar> visual(line.size());
    // A weak right-to-left default: the first strong letter in the line can still override it.
    FriBidiParType direction = FRIBIDI_PAR_WRTL;
    // FriBidi returns the highest level plus one, so 0 means failure, and the line is then written
    // in logical order.
    FriBidiLevel levels = fribidi_log2vis(line.data(), static_cast<FriBidiStrIndex>(line.size()),
                                          &direction, visual.data(), nullptr, nullptr, nullptr);
    const std::vector<FriBidiChar>& result = levels == 0 ? line : visual;
    for (FriBidiChar c : result) {
        if (!is_filler(c)) {
            encode(c, out);
        }
    }
}

} // namespace

std::string shape_arabic(std::string_view utf8) {
    std::string text = repair_utf8(utf8);
    std::vector<FriBidiChar> chars = decode(text);
    for (FriBidiChar c : chars) {
        // One such character anywhere returns the whole text, with its digits and diacritics left
        // as they were.
        if (is_presentation_form(c)) {
            return text;
        }
    }
    std::string out;
    // Basic Arabic letters take two bytes in UTF-8 and their presentation forms three, hence the
    // extra half.
    out.reserve(text.size() + text.size() / 2);
    std::vector<FriBidiChar> line;
    for (FriBidiChar c : chars) {
        if (c == '\n') {
            shape_line(std::move(line), out);
            // A moved-from vector has no guaranteed contents, so it is cleared before the next
            // line is collected.
            line.clear();
            out += '\n';
        } else if (c >= '0' && c <= '9') {
            line.push_back(0x0660 + (c - '0'));
        } else if (!is_tashkeel(c)) {
            line.push_back(c);
        }
    }
    // The last line has no '\n' to trigger shaping; after a trailing newline it is empty and adds
    // nothing.
    shape_line(std::move(line), out);
    return out;
}

} // namespace host
