/*
 * Stores a texture's pixels as an array of RGBA bytes and records what changed in them, keeping
 * edits apart from what is drawn. Reads and writes go through pixels(), which first decodes a PNG
 * that is still waiting; code that touches m_pixels directly has to call it beforehand or drop
 * m_deferred. Edits leave the version alone, and apply() or apply_rows() raises it and notes the
 * changed rows for the renderer. The first decoding is locked against other threads, while later
 * pixel access takes no lock.
 */
#include "host/texture.h"

#include "host/log.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace host {

// Counting starts at 1, which leaves 0 free to mean "no texture" or "no target" where ids are
// hashed.
std::uint64_t next_texture_id() {
    static std::atomic<std::uint64_t> counter{1};
    return counter.fetch_add(1);
}

// What a waiting texture needs for decoding: `done` turns true after the pixels are written, and
// `mutex` lets one thread do the work while others wait.
struct Texture2D::Deferred {
    std::mutex mutex;
    std::atomic<bool> done{false};
    std::vector<std::uint8_t> png;
    DecodeLimits limits;
};

// Sizes below 1 become 1, so the array has at least one pixel. m_pixels is sized from m_width and
// m_height, which relies on their being declared before it.
Texture2D::Texture2D(int width, int height, Color32 fill)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_id(next_texture_id()),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, fill) {}

// The copy keeps the source's id and version as well as its pixels. other.pixels() decodes a
// waiting source, so the copy itself starts with no m_deferred.
Texture2D::Texture2D(const Texture2D& other)
    : filter(other.filter), m_width(other.m_width), m_height(other.m_height), m_id(other.m_id),
      m_version(other.m_version), m_changed_first(other.m_changed_first),
      m_changed_count(other.m_changed_count), m_changed_blocks(other.m_changed_blocks),
      m_mipmaps(other.m_mipmaps), m_pixels(other.pixels()) {}

Texture2D& Texture2D::operator=(const Texture2D& other) {
    if (this != &other) {
        // Making the full copy first means that an allocation that throws leaves this texture
        // unchanged; the steps after it only move or assign.
        Texture2D copy(other);
        m_width = copy.m_width;
        m_height = copy.m_height;
        m_id = copy.m_id;
        m_version = copy.m_version;
        m_changed_first = copy.m_changed_first;
        m_changed_count = copy.m_changed_count;
        m_changed_blocks = std::move(copy.m_changed_blocks);
        m_mipmaps = copy.m_mipmaps;
        m_pixels = std::move(copy.m_pixels);
        // A PNG still waiting here would otherwise be decoded over the pixels just moved in.
        m_deferred.reset();
        filter = copy.filter;
    }
    return *this;
}

// Defined here because unique_ptr needs the complete Deferred type to delete it.
Texture2D::~Texture2D() = default;

Result<std::shared_ptr<Texture2D>> Texture2D::decoded_when_used(std::vector<std::uint8_t> png,
                                                                const DecodeLimits& limits) {
    auto size = png_size(png);
    if (!size) {
        log_warning("texture: png not loaded: " + size.error());
        return fail(size.error());
    }
    // The header's size is checked before any pixel memory is taken.
    if (size->width <= 0 || size->height <= 0 || size->width > limits.max_width ||
        size->height > limits.max_height || png.size() > limits.max_file_bytes) {
        const std::string why = "png of " + std::to_string(size->width) + " x " +
                                std::to_string(size->height) + " is over the limits";
        log_warning("texture: png not loaded: " + why);
        return fail(why);
    }
    // The constructor makes a 1 x 1 picture, whose pixel is then dropped: width and height already
    // give the PNG's size while m_pixels stays empty until first use.
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->m_width = size->width;
    texture->m_height = size->height;
    texture->m_pixels.clear();
    texture->m_pixels.shrink_to_fit();
    texture->m_deferred = std::make_unique<Deferred>();
    texture->m_deferred->png = std::move(png);
    texture->m_deferred->limits = limits;
    return texture;
}

bool Texture2D::decoded() const {
    return !m_deferred || m_deferred->done.load(std::memory_order_acquire);
}

// The check before the lock spares later readers the mutex. The one after it catches a thread that
// waited while another decoded; relaxed order is enough there because the mutex orders the writes.
// m_deferred stays in place afterwards, since other threads may still be reading `done`.
void Texture2D::decode_deferred() const {
    Deferred& d = *m_deferred;
    if (d.done.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard lock(d.mutex);
    if (d.done.load(std::memory_order_relaxed)) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(m_width) * m_height;
    auto decoded = decode_png(d.png, RowOrder::BottomUp, d.limits);
    if (decoded && decoded->width == m_width && decoded->height == m_height) {
        m_pixels.resize(count);
        std::copy(decoded->rgba.begin(), decoded->rgba.end(), &m_pixels.data()->r);
    } else {
        log_warning("texture: png not decoded: " +
                    (decoded ? std::string("its size differs from its header") : decoded.error()));
        // The array gets its full size on failure too, so indexing by width and height stays in
        // range.
        m_pixels.assign(count, Color32{0, 0, 0, 0});
    }
    d.png.clear();
    d.png.shrink_to_fit();
    // The release store comes last, so a thread that sees true also sees the finished pixels.
    d.done.store(true, std::memory_order_release);
}

std::vector<Color> Texture2D::get_pixels() const {
    // Decodes a waiting picture; without this m_pixels would still be empty.
    pixels();
    std::vector<Color> out(m_pixels.size());
    std::transform(m_pixels.begin(), m_pixels.end(), out.begin(),
                   [](Color32 c) { return to_color(c); });
    return out;
}

void Texture2D::set_pixels(std::span<const Color> pixels) {
    // Has to come before the size check, which would otherwise compare against an empty array.
    this->pixels();
    if (pixels.size() != m_pixels.size()) {
        log_warning("texture: set_pixels size " + std::to_string(pixels.size()) +
                    " does not match " + std::to_string(m_pixels.size()));
        return;
    }
    std::transform(pixels.begin(), pixels.end(), m_pixels.begin(),
                   [](const Color& c) { return to_color32(c); });
}

void Texture2D::set_pixels32(std::span<const Color32> pixels) {
    this->pixels();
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
    return pixels()[static_cast<std::size_t>(y) * m_width + x];
}

Color Texture2D::get_pixel(int x, int y) const {
    return to_color(get_pixel32(x, y));
}

// Positions outside the picture are ignored here, while the getters clamp them.
void Texture2D::set_pixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    pixels()[static_cast<std::size_t>(y) * m_width + x] = to_color32(c);
}

void Texture2D::reinitialize(int width, int height, Color32 fill) {
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    // Drops a waiting PNG so that it cannot be decoded over the fill colour.
    m_deferred.reset();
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
    // With 10 rows, first_row -2 and row_count 5 give first 0 and end 3, so 3 rows changed and the
    // first 2 masks are skipped.
    const int end = std::clamp(first_row + std::max(row_count, 0), first, m_height);
    m_mipmaps = Mipmaps::No;
    m_changed_first = first;
    m_changed_count = end - first;
    // The masks of the rows kept after cutting the range to the picture.
    const std::size_t skipped = static_cast<std::size_t>(first - first_row);
    m_changed_blocks.clear();
    // One mask covers 64 blocks of 64 columns. When first_row lies above the picture, `skipped`
    // wraps to a huge number, but the count is then 0 and the test ends before using it.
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
    // Dropped only after the new file has decoded, and before bytes() below, which would otherwise
    // decode the old one first.
    m_deferred.reset();
    m_width = decoded->width;
    m_height = decoded->height;
    m_pixels.resize(static_cast<std::size_t>(m_width) * m_height);
    std::copy(decoded->rgba.begin(), decoded->rgba.end(), this->bytes());
    return {};
}

RenderTexture::RenderTexture(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_id(next_texture_id()) {}

} // namespace host
