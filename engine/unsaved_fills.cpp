/*
 * Compares the step named in the owner file with the highest numbered snapshot in the undo folder,
 * and copies that snapshot to the picture's progress when it is later. The owner file is plain
 * text, two decimals with a space between, formed by owner_bytes and taken apart in recover.
 * recover writes nothing until the owner text, the step and the snapshot have passed their checks;
 * then come the copy, the markers and the owner file, in that order.
 */
#include "engine/unsaved_fills.h"

#include "engine/saved_pictures.h"
#include "engine/work_storage.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "host/settings_store.h"
#include "session/app_statics.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app::unsaved_fills {

namespace ws = work_storage;

namespace {

std::optional<int> read_number(std::string_view text) {
    int n = 0;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, n);
    // The whole text has to be one number: "5" reads as 5, while "5a", an empty text and a value
    // too large for int give nothing.
    if (ec != std::errc{} || end != last) {
        return std::nullopt;
    }
    return n;
}

// The step of an undo snapshot's file name ("Photo<k>.png"), or nothing.
std::optional<int> snapshot_step(std::string_view name) {
    constexpr std::string_view prefix = "Photo";
    constexpr std::string_view suffix = ".png";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return std::nullopt;
    }
    return read_number(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

} // namespace

std::vector<std::uint8_t> owner_bytes(int n, int saved) {
    const std::string text = std::to_string(n) + " " + std::to_string(saved);
    return {text.begin(), text.end()};
}

void mark_history(host::DataFolder& data, int n, int saved) {
    if (data.read_only()) {
        return;
    }
    if (auto written = data.write_file(k_owner_path, owner_bytes(n, saved)); !written) {
        host::log_warning(std::string("undo: ") + k_owner_path +
                          " not written: " + written.error());
    }
}

int recover(host::DataFolder& data, host::SettingsStore& settings) {
    if (!data.exists(k_owner_path)) {
        return -1;
    }
    // Two ints and the space between them take at most 23 characters, so 32 bytes hold what
    // owner_bytes writes. A failed read becomes an empty text, which has no space and ends in the
    // warning below.
    auto owner = data.read_file(k_owner_path, 32);
    const std::string_view text =
        owner ? std::string_view(reinterpret_cast<const char*>(owner->data()), owner->size())
              : std::string_view();
    const std::size_t space = text.find(' ');
    const std::optional<int> n =
        space == std::string_view::npos ? std::nullopt : read_number(text.substr(0, space));
    const std::optional<int> saved =
        space == std::string_view::npos ? std::nullopt : read_number(text.substr(space + 1));
    if (!n || !saved || *n < 0 || *n >= KonstanteZaMenjanje::brojSlika || *saved < 0) {
        host::log_warning(std::string("undo: ") + k_owner_path + " names no picture, ignored");
        return -1;
    }
    // The newest step; step 0 is the picture as it was opened, which holds no fill.
    int newest = 0;
    for (const std::string& name : data.list_files(ws::undo_folder())) {
        if (auto k = snapshot_step(name); k && *k > newest) {
            newest = *k;
        }
    }
    // With the owner text "7 3" and Photo5.png as the newest, 5 is later than 3 and recovery goes
    // on; with Photo3.png nothing is unsaved.
    if (newest <= *saved) {
        return -1;
    }
    const std::string snapshot = ws::undo_path(newest);
    std::string why;
    if (!read_saved_picture_any_side(data, snapshot, why)) {
        host::log_warning("undo: " + snapshot + " " + why + ", not recovered");
        return -1;
    }
    (void)data.create_folder(ws::progress_folder());
    if (auto copied = data.copy_file(snapshot, ws::progress_path(*n)); !copied) {
        host::log_warning("undo: " + ws::progress_path(*n) + " not recovered: " + copied.error());
        return -1;
    }
    ws::set_marker(settings, ws::progres_key(*n));
    ws::set_marker(settings, ws::finished_tex_key(*n));
    // Last, so that a run stopped before this point finds the old saved step and recovers again;
    // once written, newest equals saved and the next start returns -1.
    mark_history(data, *n, newest);
    host::log_warning("undo: picture " + std::to_string(*n) + " recovered from " + snapshot);
    return *n;
}

} // namespace app::unsaved_fills
