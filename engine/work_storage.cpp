/*
 * Forms paths and settings keys by putting a decimal number behind fixed text, and reads the
 * numbers back out of folder and file names when it scans the work folders. The scans pair files
 * by picture and instance number, so forming and reading a name have to agree. Colours pass
 * through a 17 byte record that encode_color turns into Base64 text and decode_color takes apart;
 * read_stored_color puts stricter checks on the same decoding. No state is held between calls.
 */
#include "engine/work_storage.h"

#include "host/data_folder.h"
#include "host/log.h"
#include "host/settings_store.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace app::work_storage {
namespace {

std::string numbered(std::string_view text, int n) {
    return std::string(text) + std::to_string(n);
}

// A decimal number as the app writes one: digits only, no leading zero.
std::optional<int> plain_number(std::string_view text) {
    // Six characters at most keep the value within int. A leading zero is refused because the
    // scans rebuild the path from the number: "Photo07.png" read as 7 would lead to Photo7.png,
    // another file.
    if (text.empty() || text.size() > 6 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// k of a file named "Photo" k ".png"; none for any other name.
std::optional<int> instance_of(std::string_view name) {
    constexpr std::string_view head = "Photo";
    constexpr std::string_view tail = ".png";
    if (!name.starts_with(head) || !name.ends_with(tail) ||
        name.size() <= head.size() + tail.size()) {
        return std::nullopt;
    }
    return plain_number(name.substr(head.size(), name.size() - head.size() - tail.size()));
}

int lowest_free(const host::DataFolder& data, int n, std::string (*path)(int, int)) {
    // Stops at the first gap: with instances 0, 1 and 3 on the disk the answer is 2. `path`
    // selects which of the two work folders is asked.
    int k = 0;
    while (data.exists(path(n, k))) {
        ++k;
    }
    return k;
}

constexpr char k_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64_encode(const std::uint8_t* data, std::size_t size) {
    std::string out;
    // Three bytes become four characters of 6 bits each. Bytes past the end count as zero bits,
    // and '=' fills the places that would hold nothing else: the 17 bytes of a colour give 24
    // characters, the last one '='.
    for (std::size_t i = 0; i < size; i += 3) {
        std::uint32_t v = static_cast<std::uint32_t>(data[i]) << 16;
        if (i + 1 < size) {
            v |= static_cast<std::uint32_t>(data[i + 1]) << 8;
        }
        if (i + 2 < size) {
            v |= data[i + 2];
        }
        out += k_alphabet[(v >> 18) & 63];
        out += k_alphabet[(v >> 12) & 63];
        out += i + 1 < size ? k_alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < size ? k_alphabet[v & 63] : '=';
    }
    return out;
}

// Decodes standard Base64; stops at the first character outside the alphabet or padding.
std::string base64_decode(std::string_view text) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        // strchr also finds the alphabet's terminating zero, so a zero character is ruled out
        // first; otherwise it would decode as 64.
        const char* p = c ? std::strchr(k_alphabet, c) : nullptr;
        if (!p) {
            break;
        }
        // Old bits may run out at the top, as only the lowest `bits` of the buffer are still to be
        // written. Two characters give 12 bits: one byte goes out and 4 bits wait for the next
        // character. Fewer than 8 bits left at the end are dropped.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(p - k_alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    return out;
}

} // namespace

std::string progress_folder() {
    return "/Progress";
}
std::string progress_path(int n) {
    return numbered("/Progress/Photo", n) + ".png";
}
std::string original_folder() {
    return "/Original";
}
std::string original_path(int n) {
    return numbered("/Original/Photo", n) + ".png";
}
std::string undo_folder() {
    return "/Undo";
}
std::string undo_path(int k) {
    return numbered("/Undo/Photo", k) + ".png";
}
std::string finished_for_loading_root() {
    return "/FinishedForLoading";
}
std::string finished_for_loading_folder(int n) {
    return numbered("/FinishedForLoading/", n);
}
std::string finished_for_loading_path(int n, int k) {
    return finished_for_loading_folder(n) + numbered("/Photo", k) + ".png";
}
std::string finished_root() {
    return "/Finished";
}
std::string finished_folder(int n) {
    return numbered("/Finished/", n);
}
std::string finished_path(int n, int k) {
    return finished_folder(n) + numbered("/Photo", k) + ".png";
}
std::string sharing_folder() {
    return "/ImagesForSharing";
}
std::string sharing_path(int s) {
    return numbered("/ImagesForSharing/", s) + ".png";
}

int next_finished_for_loading_instance(const host::DataFolder& data, int n) {
    return lowest_free(data, n, finished_for_loading_path);
}

int next_finished_instance(const host::DataFolder& data, int n) {
    return lowest_free(data, n, finished_path);
}

int next_work_instance(const host::DataFolder& data, int n) {
    int k = 0;
    // A number is taken when either folder has it. With a copy for loading at 0 and a work at 1,
    // the separate searches would answer 1 and 0; this one gives 2, which both halves can use.
    while (data.exists(finished_for_loading_path(n, k)) || data.exists(finished_path(n, k))) {
        ++k;
    }
    return k;
}

namespace {

// Sets aside every file "Photo<k>.png" under `root`'s numbered folders whose other half (the
// file `partner` names for the same picture and k) is missing. Returns how many went aside.
int set_aside_halves_without_partner(host::DataFolder& data, const std::string& root,
                                     std::string (*folder_of)(int),
                                     std::string (*path_of)(int, int),
                                     std::string (*partner)(int, int), std::string_view what) {
    // `folder_of` and `path_of` name the half being scanned, `partner` the half it needs. A file
    // that cannot be set aside is logged and left out of the count, and the scan goes on.
    int aside = 0;
    for (const std::string& folder : data.list_folders(root)) {
        const auto n = plain_number(folder);
        if (!n) {
            continue;
        }
        for (const std::string& name : data.list_files(folder_of(*n))) {
            const auto k = instance_of(name);
            if (!k || data.exists(partner(*n, *k))) {
                continue;
            }
            const std::string path = path_of(*n, *k);
            if (auto moved = data.set_aside(path); !moved) {
                host::log_warning("data folder: " + path + " " + std::string(what) +
                                  ", not set aside: " + moved.error());
                continue;
            }
            ++aside;
        }
    }
    return aside;
}

} // namespace

int set_aside_lone_loading_copies(host::DataFolder& data) {
    // Here the copies are scanned and the works are the partners; set_aside_lone_works swaps the
    // two. A file set aside had no partner, so neither scan leaves a new lone half for the other.
    const int aside = set_aside_halves_without_partner(
        data, finished_for_loading_root(), finished_for_loading_folder, finished_for_loading_path,
        finished_path, "without its work");
    if (aside > 0) {
        host::log_warning("data folder: set aside " + std::to_string(aside) +
                          " work copies for loading whose work was never stored");
    }
    return aside;
}

int set_aside_lone_works(host::DataFolder& data) {
    const int aside =
        set_aside_halves_without_partner(data, finished_root(), finished_folder, finished_path,
                                         finished_for_loading_path, "without its copy for loading");
    if (aside > 0) {
        host::log_warning("data folder: set aside " + std::to_string(aside) +
                          " works whose copy for loading is missing");
    }
    return aside;
}

std::string progres_key(int n) {
    return numbered("progres", n);
}
std::string finished_tex_key(int n) {
    return numbered("finishedTex", n);
}
std::string saved_original_key(int n) {
    return numbered("SavedOriginal", n);
}
std::string check_finish_key(int n) {
    return numbered("CheckFinish", n);
}
std::string being_colored_key(int n) {
    return numbered("KljucDaJeSlikaPocetaDaSeBoji", n);
}
std::string recent_color_key(int i) {
    return numbered("recentColor", i);
}
std::string picked_color_key(int i) {
    return numbered("pickedColor", i);
}
std::string my_color_key(int i) {
    return numbered("myColor", i);
}
std::string tutorial_step_key(int i) {
    return numbered("korak", i);
}

void set_marker(host::SettingsStore& settings, std::string_view key) {
    settings.set_string(key, k_marker);
}

bool has_marker(const host::SettingsStore& settings, std::string_view key) {
    return settings.has(key);
}

void clear_marker(host::SettingsStore& settings, std::string_view key) {
    settings.remove(key);
}

std::string encode_color(const host::Color& c) {
    std::array<std::uint8_t, 17> record{};
    record[0] = 0;
    const float values[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &values[i], 4);
        for (int b = 0; b < 4; ++b) {
            // Shifting, rather than copying the bytes, puts the lowest byte first on every
            // machine. Value i starts at 1 + i * 4, so a red of 1.0 (bits 0x3f800000) fills
            // record[1] to record[4] with 00 00 80 3f, and alpha ends at record[16].
            record[1 + i * 4 + b] = static_cast<std::uint8_t>(bits >> (8 * b));
        }
    }
    return base64_encode(record.data(), record.size());
}

host::Color decode_color(std::string_view text) {
    std::string record = base64_decode(text);
    // Bytes after the 17th are ignored here. A short record gives the same zeros as a stored
    // transparent black, so a caller that must tell them apart uses read_stored_color.
    if (record.size() < 17 || record[0] != 0) {
        return {0, 0, 0, 0};
    }
    float values[4];
    for (int i = 0; i < 4; ++i) {
        std::uint32_t bits = 0;
        for (int b = 0; b < 4; ++b) {
            // The inner cast keeps a char of 0x80 or more from being sign extended, which would
            // set all the bits above it.
            bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(record[1 + i * 4 + b]))
                    << (8 * b);
        }
        std::memcpy(&values[i], &bits, 4);
    }
    return {values[0], values[1], values[2], values[3]};
}

void write_color(host::SettingsStore& settings, std::string_view key, const host::Color& c) {
    settings.set_string(key, encode_color(c));
}

host::Color read_color(const host::SettingsStore& settings, std::string_view key) {
    if (!settings.has(key)) {
        return {0, 0, 0, 0};
    }
    return decode_color(settings.get_string(key));
}

std::optional<host::Color> read_stored_color(const host::SettingsStore& settings,
                                             std::string_view key) {
    if (!settings.has(key)) {
        return std::nullopt;
    }
    const std::string text = settings.get_string(key);
    const std::string record = base64_decode(text);
    const host::Color c = decode_color(text);
    // decode_color turns bad text into four zeros, which are finite, so this test alone would let
    // it pass. The record's size, exactly 17 here, and its type code are therefore checked as
    // well.
    const bool finite =
        std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
    if (record.size() != 17 || record[0] != 0 || !finite) {
        host::log_warning("settings: " + std::string(key) + " does not hold a colour, ignored");
        return std::nullopt;
    }
    return c;
}

} // namespace app::work_storage
