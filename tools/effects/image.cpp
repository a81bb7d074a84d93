/*
 * Keeps pictures as RGBA bytes, moves them to and from cairo surfaces, and reads and writes them
 * as PNG. Image stores straight alpha, while a cairo ARGB32 surface holds colours already
 * multiplied by alpha, so Canvas::load() multiplies and Canvas::to_image() divides. Pixels go
 * through an Image on the way to or from a file.
 */
#include "image.h"

#include "host/color.h"
#include "host/png_codec.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace effects {

// The factors are widened before multiplying, so the byte count is not computed in int.
Image::Image(int width, int height, Rgba fill)
    : m_width(width), m_height(height),
      m_rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            set(x, y, fill);
        }
    }
}

// Four bytes per pixel, row after row: at width 100, pixel (3, 2) starts at byte (2 * 100 + 3) * 4
// = 812. The caller keeps x and y inside the picture.
Rgba Image::at(int x, int y) const {
    const std::uint8_t* p = &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return {host::to_float(p[0]), host::to_float(p[1]), host::to_float(p[2]), host::to_float(p[3])};
}

void Image::set(int x, int y, Rgba c) {
    std::uint8_t* p = &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = host::to_byte(c.r);
    p[1] = host::to_byte(c.g);
    p[2] = host::to_byte(c.b);
    p[3] = host::to_byte(c.a);
}

// The context is created from m_surface, so that member has to be initialised first.
Canvas::Canvas(int width, int height)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

Image Canvas::to_image() const {
    // Finishes pending drawing before the pixels are read directly.
    cairo_surface_flush(m_surface);
    const int w = cairo_image_surface_get_width(m_surface);
    const int h = cairo_image_surface_get_height(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    Image out(w, h);
    std::uint8_t* dst = out.bytes().data();
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may be larger than four times the width, so each row is
        // located through it.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t px = row[x];
            unsigned a = px >> 24;
            unsigned r = (px >> 16) & 0xff;
            unsigned g = (px >> 8) & 0xff;
            unsigned b = px & 0xff;
            // Undoes the multiplication, with a / 2 added to round to nearest: 64 at alpha 128
            // gives (16320 + 64) / 128 = 128. Alpha 0 would divide by zero, and 255 needs no
            // change.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            // A channel above its alpha would come out over 255 (130 at alpha 128 gives 259), so
            // it is capped before narrowing.
            dst[0] = static_cast<std::uint8_t>(std::min(r, 255u));
            dst[1] = static_cast<std::uint8_t>(std::min(g, 255u));
            dst[2] = static_cast<std::uint8_t>(std::min(b, 255u));
            dst[3] = static_cast<std::uint8_t>(a);
            dst += 4;
        }
    }
    return out;
}

// Loops over the image's size, not the canvas's, so the canvas must be at least as large.
void Canvas::load(const Image& image) {
    cairo_surface_flush(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    const std::uint8_t* src = image.bytes().data();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width(); ++x) {
            unsigned a = src[3];
            // Adding 127 rounds to nearest: 200 at alpha 128 becomes 25727 / 255 = 100.
            unsigned r = (src[0] * a + 127) / 255;
            unsigned g = (src[1] * a + 127) / 255;
            unsigned b = (src[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
            src += 4;
        }
    }
    // Tells cairo that the pixels were changed behind its back, so it does not draw from stale
    // copies.
    cairo_surface_mark_dirty(m_surface);
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

Rgba mix(Rgba a, Rgba b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

float smoothstep(float edge0, float edge1, float x) {
    float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

host::Result<Image> read_png(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // A file that cannot be opened sets the fail state without end-of-file and is reported here;
    // an empty one goes on to the decoder.
    if (!in && !in.eof()) {
        return host::fail("cannot read " + file.string());
    }
    auto decoded = host::decode_png(bytes, host::RowOrder::TopDown);
    if (!decoded.ok()) {
        return host::fail(decoded.error() + ": " + file.string());
    }
    Image image(decoded->width, decoded->height);
    image.bytes() = std::move(decoded->rgba);
    return image;
}

host::Result<void> write_png(const Image& image, const std::filesystem::path& file) {
    // Encoded before the file is opened for truncation, so a failed encoding leaves an existing
    // file as it was.
    auto png = host::encode_png(image.bytes().data(), image.width(), image.height(),
                                host::RowOrder::TopDown);
    if (!png.ok()) {
        return host::fail(png.error() + ": " + file.string());
    }
    std::error_code ec;
    // The error code is not looked at: if the folder is missing, opening the file fails and the
    // check after close() reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()),
              static_cast<std::streamsize>(png->size()));
    // Closing writes out what is still buffered, so the stream is checked afterwards to catch a
    // late write failure.
    out.close();
    if (!out) {
        return host::fail("cannot write " + file.string());
    }
    return {};
}

} // namespace effects
