#pragma once

// Textures: RGBA 8-bit pixels in memory, bottom row first (index y * width + x). Writes are
// invisible on screen until the texture is applied; the renderer uploads a texture again
// whenever its applied version changes.

#include "host/color.h"
#include "host/png_codec.h"
#include "host/result.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace host {

enum class Mipmaps { No, Yes };
enum class Filter { Bilinear, Point };

class Texture2D {
public:
    Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0});
    // A copy holds the pixels themselves, decoded first where the source still waits to be.
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);
    ~Texture2D();

    // A texture of a PNG file's size whose pixels are decoded the first time anything reads or
    // writes them (from any thread), so that art nobody draws costs only its file's bytes.
    // Fails, decoding nothing, when the header cannot be read or is over the limits; a file
    // whose header reads but whose pixels do not decode gives clear pixels, with a log line.
    [[nodiscard]] static Result<std::shared_ptr<Texture2D>>
    decoded_when_used(std::vector<std::uint8_t> png, const DecodeLimits& limits = {});
    // Whether the pixels are in memory (always, except for a texture above not yet used).
    [[nodiscard]] bool decoded() const;

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] std::uint64_t id() const { return m_id; }
    // Changes each time the texture is applied.
    [[nodiscard]] std::uint64_t applied_version() const { return m_version; }

    // Direct access to the bytes, bottom row first.
    [[nodiscard]] std::span<Color32> pixels32() { return pixels(); }
    [[nodiscard]] std::span<const Color32> pixels32() const { return pixels(); }
    [[nodiscard]] std::uint8_t* bytes() { return &pixels().data()->r; }
    [[nodiscard]] const std::uint8_t* bytes() const { return &pixels().data()->r; }

    // The whole array as float colours, and back (sizes must match; a mismatch is ignored
    // with a log line).
    [[nodiscard]] std::vector<Color> get_pixels() const;
    void set_pixels(std::span<const Color> pixels);
    void set_pixels32(std::span<const Color32> pixels);

    // One pixel; coordinates outside the picture are clamped to its edge.
    [[nodiscard]] Color get_pixel(int x, int y) const;
    [[nodiscard]] Color32 get_pixel32(int x, int y) const;
    void set_pixel(int x, int y, Color c);

    // Changes the size; the pixels become the fill colour.
    void reinitialize(int width, int height, Color32 fill = {0, 0, 0, 0});

    // Makes the current pixels the ones that are drawn.
    void apply(Mipmaps mipmaps = Mipmaps::No);
    // The same, saying that only rows first_row .. first_row + row_count - 1 (bottom row 0)
    // changed since the last apply, so a renderer that holds the previous version need only
    // upload those. A range outside the picture is cut to it.
    void apply_rows(int first_row, int row_count);
    // The same, saying also which columns of those rows changed: one mask a row, from
    // first_row up, whose bit i stands for columns 64 i .. 64 i + 63, so that a renderer keeping
    // a scaled copy remakes only what reads them. Too few masks, or a picture wider than 4096,
    // mean whole rows.
    void apply_rows(int first_row, int row_count, std::span<const std::uint64_t> column_blocks);
    // The rows that changed with the last apply: every row after apply().
    [[nodiscard]] int changed_first_row() const { return m_changed_first; }
    [[nodiscard]] int changed_row_count() const { return m_changed_count; }
    // The masks of the changed columns of those rows, one a row from changed_first_row();
    // empty when whole rows changed.
    [[nodiscard]] std::span<const std::uint64_t> changed_column_blocks() const {
        return m_changed_blocks;
    }
    [[nodiscard]] Mipmaps mipmaps() const { return m_mipmaps; }

    Filter filter = Filter::Bilinear;

    [[nodiscard]] Result<std::vector<std::uint8_t>> encode_png() const;
    // Decodes a PNG into this texture, taking its size. On failure the texture keeps what
    // it held and the error is logged.
    Result<void> load_png(std::span<const std::uint8_t> bytes, const DecodeLimits& limits = {});

private:
    struct Deferred;
    // The pixels, decoded first when they are still waiting.
    std::vector<Color32>& pixels() const {
        if (m_deferred) {
            decode_deferred();
        }
        return m_pixels;
    }
    void decode_deferred() const;

    int m_width;
    int m_height;
    std::uint64_t m_id;
    std::uint64_t m_version = 0;
    int m_changed_first = 0;
    int m_changed_count = 0;
    std::vector<std::uint64_t> m_changed_blocks;
    Mipmaps m_mipmaps = Mipmaps::No;
    // Filled from m_deferred on first use, which const readers may be the first to do.
    mutable std::vector<Color32> m_pixels;
    // The file still to decode; null once the pixels are in memory.
    std::unique_ptr<Deferred> m_deferred;
};

// A target that cameras draw into. Its pixels live in the renderer; they are read back into
// a Texture2D through World::read_pixels while it is the active render target.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] std::uint64_t id() const { return m_id; }

private:
    int m_width;
    int m_height;
    std::uint64_t m_id;
};

// Identifiers shared by textures and render targets, unique in the process.
std::uint64_t next_texture_id();

} // namespace host
