/*
 * Reads the app's own PNG files back into textures, and uses those same reads to decide which
 * settings markers to put back. A read by path checks that the file exists, loads it within a size
 * limit, decodes it within a side limit and then tests its sides; the first step to fail ends the
 * read and leaves its reason in `why`. The marker functions go through the picture numbers from 0
 * and set a marker only after a file behind it has decoded.
 */
#include "engine/saved_pictures.h"

#include "engine/work_storage.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "host/png_codec.h"
#include "host/settings_store.h"
#include "host/texture.h"
#include "session/app_statics.h"

#include <optional>
#include <vector>

namespace app {

namespace ws = work_storage;

namespace {

// Room for a file of `side` x `side` pixels stored without any compression, and its chunks.
std::size_t file_limit(int side) {
    // Widened before multiplying, so the product is not formed in int. For side 1024, raw is
    // 4,194,304 bytes; an eighth more (524,288) and 65,536 give a limit of 4,784,128.
    const auto raw = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4;
    return raw + raw / 8 + (std::size_t{1} << 16);
}

std::shared_ptr<host::Texture2D> decode_bytes(std::span<const std::uint8_t> bytes, int max_side,
                                              std::string& why) {
    // The limits go in with the call, so an oversized picture is refused before a texture is made
    // for it. `why` is written only on failure and means nothing beside a picture that was
    // returned.
    host::DecodeLimits limits;
    limits.max_width = max_side;
    limits.max_height = max_side;
    limits.max_file_bytes = file_limit(max_side);
    auto decoded = host::decode_png(bytes, host::RowOrder::BottomUp, limits);
    if (!decoded) {
        why = "does not decode: " + decoded.error();
        return nullptr;
    }
    auto texture = std::make_shared<host::Texture2D>(decoded->width, decoded->height);
    std::copy(decoded->rgba.begin(), decoded->rgba.end(), texture->bytes());
    return texture;
}

std::optional<std::vector<std::uint8_t>>
read_bytes(const host::DataFolder& data, std::string_view path, int max_side, std::string& why) {
    // Asked first so that an absent file is reported as "missing" and not as a read error.
    if (!data.exists(path)) {
        why = "missing";
        return std::nullopt;
    }
    auto bytes = data.read_file(path, file_limit(max_side));
    if (!bytes) {
        why = "cannot be read: " + bytes.error();
        return std::nullopt;
    }
    return std::move(*bytes);
}

std::shared_ptr<host::Texture2D> decode(const host::DataFolder& data, std::string_view path,
                                        int max_side, std::string& why) {
    auto bytes = read_bytes(data, path, max_side, why);
    return bytes ? decode_bytes(*bytes, max_side, why) : nullptr;
}

std::string size_text(int w, int h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

} // namespace

std::shared_ptr<host::Texture2D> read_saved_picture(const host::DataFolder& data,
                                                    std::string_view path, int side,
                                                    std::string& why) {
    auto texture = decode(data, path, side, why);
    // The decoder's limits already turn away larger sides, so this catches smaller or oblong
    // pictures: 100 x 100 passes a limit of 1024 and is refused here.
    if (texture && (texture->width() != side || texture->height() != side)) {
        why = "is " + size_text(texture->width(), texture->height()) + ", not " +
              size_text(side, side);
        return nullptr;
    }
    return texture;
}

std::optional<std::vector<std::uint8_t>>
read_saved_picture_file(const host::DataFolder& data, std::string_view path, std::string& why) {
    return read_bytes(data, path, k_largest_picture_side, why);
}

std::shared_ptr<host::Texture2D> decode_saved_picture_any_side(std::span<const std::uint8_t> bytes,
                                                               std::string& why) {
    auto texture = decode_bytes(bytes, k_largest_picture_side, why);
    // The side limit alone would let 1024 x 512 through.
    if (texture && texture->width() != texture->height()) {
        why = "is " + size_text(texture->width(), texture->height()) + ", not square";
        return nullptr;
    }
    return texture;
}

std::shared_ptr<host::Texture2D>
read_saved_picture_any_side(const host::DataFolder& data, std::string_view path, std::string& why) {
    auto texture = decode(data, path, k_largest_picture_side, why);
    if (texture && texture->width() != texture->height()) {
        why = "is " + size_text(texture->width(), texture->height()) + ", not square";
        return nullptr;
    }
    return texture;
}

int rebuild_markers(host::SettingsStore& settings, const host::DataFolder& data) {
    int touched = 0;
    std::string why;
    for (int n = 0; n < KonstanteZaMenjanje::brojSlika; ++n) {
        bool any = false;
        // A progress picture that reads sets both markers, and the line art file is then not
        // opened at all; it is tried only when the progress picture is missing or unreadable. The
        // reasons in `why` are overwritten and dropped.
        if (read_saved_picture_any_side(data, ws::progress_path(n), why)) {
            ws::set_marker(settings, ws::progres_key(n));
            ws::set_marker(settings, ws::saved_original_key(n));
            any = true;
        } else if (read_saved_picture_any_side(data, ws::original_path(n), why)) {
            ws::set_marker(settings, ws::saved_original_key(n));
            any = true;
        }
        // Looked at whatever the outcome above, since a picture may have a work copy alone. One
        // file that reads is enough, so the loop stops there and spares decoding the rest.
        for (const std::string& name : data.list_files(ws::finished_for_loading_folder(n))) {
            const std::string path = ws::finished_for_loading_folder(n) + "/" + name;
            if (read_saved_picture_any_side(data, path, why)) {
                ws::set_marker(settings, ws::finished_tex_key(n));
                any = true;
                break;
            }
        }
        // Counts a picture once, however many markers it got.
        touched += any ? 1 : 0;
    }
    if (touched > 0) {
        host::log_line("settings: markers of " + std::to_string(touched) +
                       " pictures rebuilt from the files in the data folder");
    }
    return touched;
}

int restore_progress_markers(host::SettingsStore& settings, const host::DataFolder& data) {
    int restored = 0;
    std::string why;
    for (int n = 0; n < KonstanteZaMenjanje::brojSlika; ++n) {
        // Only a missing marker beside a file costs a decoding.
        if (ws::has_marker(settings, ws::progres_key(n)) || !data.exists(ws::progress_path(n))) {
            continue;
        }
        // A file that does not decode leaves the marker unset and is not counted. The line-art
        // marker is not touched here, unlike in rebuild_markers.
        if (read_saved_picture_any_side(data, ws::progress_path(n), why)) {
            ws::set_marker(settings, ws::progres_key(n));
            ++restored;
        }
    }
    if (restored > 0) {
        host::log_line("settings: progress markers of " + std::to_string(restored) +
                       " pictures put back from the files in the data folder");
    }
    return restored;
}

} // namespace app
