#pragma once

// UTF-8 decoding and encoding for text from files and labels. Every ill-formed sequence
// becomes U+FFFD, one per maximal ill-formed subpart (the Unicode standard's advice:
// "\xE2\x82" then "a" gives U+FFFD, 'a'), so overlong forms, surrogates and values past
// U+10FFFF never come out.

#include <string>
#include <string_view>

namespace host {

inline constexpr char32_t k_utf8_replacement = 0xFFFD;

[[nodiscard]] std::u32string decode_utf8(std::string_view utf8);
// Code points that are not scalar values become U+FFFD.
[[nodiscard]] std::string encode_utf8(std::u32string_view text);
void append_utf8(std::string& out, char32_t c);
// The text with every invalid sequence replaced by U+FFFD.
[[nodiscard]] std::string repair_utf8(std::string_view bytes);

} // namespace host
