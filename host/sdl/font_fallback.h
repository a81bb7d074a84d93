#pragma once

// The parts of the text engine that need no SDL: UTF-8 decoding, the classes of code points
// that matter for font choice, HarfBuzz script tags, the split of a line into runs of one
// font each, and the fontconfig look-up of a family name. The engine in text_engine.cpp puts
// them together; they are declared here so that tests can check them directly.

#include "host/utf8.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host::text {

inline constexpr char32_t k_replacement = k_utf8_replacement;
using host::decode_utf8;
using host::encode_utf8;

enum class CharKind {
    Letter,    // anything with a script of its own: picks the font of its run
    Neutral,   // digits, punctuation, symbols shared by scripts: stays in the current run
    Space,     // white space other than '\n': drawn as a space, never reported missing
    Mark,      // combining mark: stays with its base character
    Invisible, // joiners, selectors, direction marks: stay in the run, dropped if unmapped
    Control,   // control characters: not drawn at all
};

[[nodiscard]] CharKind char_kind(char32_t c);

// The four-letter script tag HarfBuzz should shape a code point with ("Latn", "Arab",
// "Thai", "Hani", ...), or nullptr when the code point has no script of its own.
[[nodiscard]] const char* script_tag(char32_t c);

// The lines of a text: split at '\n'; a '\r' right before it is dropped with it.
[[nodiscard]] std::vector<std::u32string> split_lines(std::u32string_view text);

// One run: consecutive code points drawn with the same font of a chain.
struct FontRun {
    std::size_t font = 0;        // the font's id, as given in the chain
    std::u32string text;         // what is drawn (spaces normalised, controls dropped)
    const char* script = "Zyyy"; // HarfBuzz script tag for the run
};

// Tells whether a font (by id) has a glyph for a code point.
using GlyphTest = std::function<bool(std::size_t font, char32_t c)>;

struct RunSplit {
    std::vector<FontRun> runs;
    std::vector<char32_t> missing; // code points that will show as the missing-glyph box
};

// Splits one line into runs. Each cluster (a base and the marks after it) goes to the first
// font of the chain that has all of its characters; digits, punctuation and spaces stay in
// the current run when its font has them, so a script is not cut at every space. The chain
// must not be empty.
[[nodiscard]] RunSplit split_runs(std::u32string_view line, std::span<const std::size_t> chain,
                                  const GlyphTest& has_glyph);

// A font file found for a family name.
struct FontFile {
    std::string family; // the family name asked for
    std::string path;
    int index = 0; // face index inside a collection (.ttc)
};

// Asks fontconfig for the regular face of a family. Gives nothing when fontconfig would only
// substitute another family for it.
[[nodiscard]] std::optional<FontFile> find_font_family(const std::string& family);

} // namespace host::text
