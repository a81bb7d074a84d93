#pragma once

// Straight-alpha RGBA pictures for the effect generator, and the bridge to Cairo, which draws
// in premultiplied ARGB.

#include "host/result.h"

#include <cairo.h>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace effects {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1; // 0..1
};

class Image {
public:
    Image(int width, int height, Rgba fill = {0, 0, 0, 0});

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return m_rgba; }
    [[nodiscard]] std::vector<std::uint8_t>& bytes() { return m_rgba; }

    [[nodiscard]] Rgba at(int x, int y) const;
    void set(int x, int y, Rgba c);

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_rgba;
};

// A Cairo image surface with its drawing context, released together.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] cairo_t* cr() const { return m_cr; }
    [[nodiscard]] cairo_surface_t* surface() const { return m_surface; }
    // The drawing so far as straight-alpha RGBA.
    [[nodiscard]] Image to_image() const;
    // Starts the surface from a picture.
    void load(const Image& image);

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

[[nodiscard]] float clamp01(float v);
[[nodiscard]] float mix(float a, float b, float t);
[[nodiscard]] Rgba mix(Rgba a, Rgba b, float t);
[[nodiscard]] float smoothstep(float edge0, float edge1, float x);

// Reads a PNG picture.
[[nodiscard]] host::Result<Image> read_png(const std::filesystem::path& file);

// Encodes the picture as PNG and writes it, creating the folder.
[[nodiscard]] host::Result<void> write_png(const Image& image, const std::filesystem::path& file);

} // namespace effects
