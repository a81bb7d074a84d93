/*
 * Converts between UTF-8 bytes and code points, putting k_utf8_replacement wherever the input is
 * malformed. Decoding is strict and encoding goes through append_utf8, so running one after the
 * other turns any bytes into valid text.
 */
#include "host/utf8.h"

namespace host {

void append_utf8(std::string& out, char32_t c) {
    // Surrogates and values past the Unicode limit have no valid UTF-8 form, so they are swapped
    // before the length is chosen.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = k_utf8_replacement;
    }
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4 + 6 + 6 bits: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string decode_utf8(std::string_view utf8) {
    std::u32string out;
    // Enough for any input, since each code point added consumes at least one byte.
    out.reserve(utf8.size());
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            out += static_cast<char32_t>(b0);
            ++i;
            continue;
        }
        // Length of the sequence and the allowed range of its second byte; the limits on
        // the second byte are what rules out overlong forms, surrogates and > U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        char32_t value = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            value = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            value = b0 & 0x0F;
            low = b0 == 0xE0 ? 0xA0 : 0x80;
            high = b0 == 0xED ? 0x9F : 0xBF;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            value = b0 & 0x07;
            low = b0 == 0xF0 ? 0x90 : 0x80;
            high = b0 == 0xF4 ? 0x8F : 0xBF;
        } else {
            // Continuation bytes, C0, C1 and F5 to FF can't start a sequence; each gives one
            // replacement.
            out += k_utf8_replacement;
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k < length; ++k) {
            if (i + k >= n) {
                break;
            }
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            // Only the second byte has the narrowed range; later ones take any continuation byte.
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (b < lo || b > hi) {
                break;
            }
            value = (value << 6) | (b & 0x3F);
        }
        if (k == length) {
            out += value;
            i += length;
        } else {
            out += k_utf8_replacement;
            // Skips just the bytes accepted so far, leaving the offending one to be read as a new
            // start. E2 82 41 gives one replacement, then the letter A. k is at least 1, so the
            // loop advances.
            i += k;
        }
    }
    return out;
}

std::string encode_utf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        append_utf8(out, c);
    }
    return out;
}

std::string repair_utf8(std::string_view bytes) {
    // Valid text comes back unchanged.
    return encode_utf8(decode_utf8(bytes));
}

} // namespace host
