#pragma once

// The two colour forms the app uses: 8-bit (four bytes) and float (four 32-bit floats in
// 0..1). Byte to float divides by 255; float to byte clamps to 0..1, multiplies by 255 and
// rounds to the nearest integer with ties to the even one (0.5 gives 128).

#include <cmath>
#include <cstdint>

namespace host {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// One channel, float to byte. std::nearbyint follows the default rounding mode, which
// rounds halfway cases to even.
inline std::uint8_t to_byte(float v) {
    float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    if (std::isnan(v)) {
        c = 0.0f;
    }
    return static_cast<std::uint8_t>(std::nearbyint(c * 255.0f));
}

inline float to_float(std::uint8_t v) {
    return static_cast<float>(v) / 255.0f;
}

inline Color32 to_color32(const Color& c) {
    return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
}

inline Color to_color(const Color32& c) {
    return {to_float(c.r), to_float(c.g), to_float(c.b), to_float(c.a)};
}

} // namespace host
