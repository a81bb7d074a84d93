#pragma once

// Arabic text for renderers without bidirectional support. The text, in logical order, comes
// back in visual order (left to right as drawn) with the Arabic letters in their contextual
// presentation forms (isolated, initial, medial, final, and the lam-alef ligatures), the
// Arabic diacritics (tashkeel) dropped and the digits 0-9 written as Arabic-Indic digits.
// Each line ('\n') is reordered on its own; a line takes its direction from its first strong
// letter, right to left when it has none. Invalid UTF-8 is replaced by U+FFFD.
//
// Text that already holds Arabic presentation forms counts as shaped and comes back as it
// is, so shaping a shaped text again cannot turn it back into the wrong order.

#include <string>
#include <string_view>

namespace host {

[[nodiscard]] std::string shape_arabic(std::string_view utf8);

} // namespace host
