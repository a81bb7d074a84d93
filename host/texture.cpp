#include "host/texture.h"

#include "host/log.h"

#include <algorithm>
#include <string>

namespace host {

std::uint64_t next_texture_id() {
    static std::atomic<std::uint64_t> counter{1};
    return counter.fetch_add(1);
}

Texture2D::Texture2D(int width, int height, Color32 fill)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_id(next_texture_id()),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, fill) {}

std::vector<Color> Texture2D::get_pixels() const {
    std::vector<Color> out(m_pixels.size());
    std::transform(m_pixels.begin(), m_pixels.end(), out.begin(),
                   [](Color32 c) { return to_color(c); });
    return out;
}

void Texture2D::set_pixels(std::span<const Color> pixels) {
    if (pixels.size() != m_pixels.size()) {
        log_warning("texture: set_pixels size " + std::to_string(pixels.size()) +
                    " does not match " + std::to_string(m_pixels.size()));
        return;
    }
    std::transform(pixels.begin(), pixels.end(), m_pixels.begin(),
                   [](const Color& c) { return to_color32(c); });
}

void Texture2D::set_pixels32(std::span<const Color32> pixels) {
    if (pixels.size() != m_pixels.size()) {
        log_warning("texture: set_pixels32 size " + std::to_string(pixels.size()) +
                    " does not match " + std::to_string(m_pixels.size()));
        return;
    }
    std::copy(pixels.begin(), pixels.end(), m_pixels.begin());
}

Color32 Texture2D::get_pixel32(int x, int y) const {
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

Color Texture2D::get_pixel(int x, int y) const {
    return to_color(get_pixel32(x, y));
}

void Texture2D::set_pixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    m_pixels[static_cast<std::size_t>(y) * m_width + x] = to_color32(c);
}

void Texture2D::reinitialize(int width, int height, Color32 fill) {
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_pixels.assign(static_cast<std::size_t>(m_width) * m_height, fill);
}

void Texture2D::apply(Mipmaps mipmaps) {
    m_mipmaps = mipmaps;
    m_changed_first = 0;
    m_changed_count = m_height;
    m_changed_blocks.clear();
    ++m_version;
}

void Texture2D::apply_rows(int first_row, int row_count) {
    apply_rows(first_row, row_count, {});
}

void Texture2D::apply_rows(int first_row, int row_count,
                           std::span<const std::uint64_t> column_blocks) {
    const int first = std::clamp(first_row, 0, m_height);
    const int end = std::clamp(first_row + std::max(row_count, 0), first, m_height);
    m_mipmaps = Mipmaps::No;
    m_changed_first = first;
    m_changed_count = end - first;
    // The masks of the rows kept after cutting the range to the picture.
    const std::size_t skipped = static_cast<std::size_t>(first - first_row);
    m_changed_blocks.clear();
    if (m_width <= 64 * 64 && m_changed_count > 0 &&
        column_blocks.size() >= skipped + static_cast<std::size_t>(m_changed_count)) {
        const auto from = column_blocks.begin() + static_cast<std::ptrdiff_t>(skipped);
        m_changed_blocks.assign(from, from + m_changed_count);
    }
    ++m_version;
}

Result<std::vector<std::uint8_t>> Texture2D::encode_png() const {
    return host::encode_png(bytes(), m_width, m_height, RowOrder::BottomUp);
}

Result<void> Texture2D::load_png(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    auto decoded = decode_png(bytes, RowOrder::BottomUp, limits);
    if (!decoded) {
        log_warning("texture: png not loaded: " + decoded.error());
        return fail(decoded.error());
    }
    m_width = decoded->width;
    m_height = decoded->height;
    m_pixels.resize(static_cast<std::size_t>(m_width) * m_height);
    std::copy(decoded->rgba.begin(), decoded->rgba.end(), this->bytes());
    return {};
}

RenderTexture::RenderTexture(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_id(next_texture_id()) {}

} // namespace host
