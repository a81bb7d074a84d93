/*
 * Moves a finished work out of its folders into a numbered batch folder in the trash, from which
 * it can be brought back until the batch is emptied. A manifest beside the files lists what was
 * taken and how far the move has come; it is written before the first file moves and again when
 * the state changes. delete_work goes from moving to moved, undo from moved through restoring to a
 * deleted folder, and WorkTrash remembers one batch at a time. recover settles what an earlier run
 * left: it deletes moved batches and puts the others back. put_back serves all these paths and can
 * be repeated after a partial run.
 */
#include "engine/work_trash.h"

#include "engine/work_storage.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "session/app_statics.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace app::work_trash {
namespace {

namespace ws = work_storage;
using host::Result;

constexpr std::string_view k_first_line = "vintaro trash 1";
// Far above any instance number a person makes, as in the works' own names.
constexpr int k_max_instance = 999999;
// A manifest is a few lines; anything larger is not one of ours.
constexpr std::size_t k_max_manifest_bytes = 4096;

struct FileName {
    FileItem item;
    std::string_view word; // in the manifest
    std::string_view file; // in the batch folder
};
// Each row ties an item to its manifest word and its file name in the batch; the writer and the
// parser share the table. The names are fixed, so a batch folder holds one file of a kind at most.
constexpr FileName k_files[] = {{FileItem::Finished, "finished", "finished.png"},
                                {FileItem::Loading, "loading", "loading.png"},
                                {FileItem::Progress, "progress", "progress.png"}};

struct KeyName {
    KeyItem key;
    std::string_view word;
};
// manifest_text picks a row by position, Progres first, so the order of the rows counts.
constexpr KeyName k_keys[] = {{KeyItem::Progres, "progres"}, {KeyItem::FinishedTex, "finishedTex"}};

struct StateName {
    BatchState state;
    std::string_view word;
};
constexpr StateName k_states[] = {{BatchState::Moving, "moving"},
                                  {BatchState::Moved, "moved"},
                                  {BatchState::Restoring, "restoring"}};

const FileName& name_of(FileItem item) {
    return *std::find_if(std::begin(k_files), std::end(k_files),
                         [item](const FileName& f) { return f.item == item; });
}

std::optional<int> number_in(std::string_view text, int max) {
    int value = 0;
    // from_chars accepts a minus sign and leading zeros, so both are turned away below. `max`
    // itself is allowed: with max 9, "9" reads as 9, while "10", "09" and "-1" give nothing.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < 0 ||
        value > max || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    return value;
}

// Two digits per byte keep spaces and line breaks in a value from splitting the manifest's words
// and lines: "a b" becomes "612062". Without the unsigned cast, a negative char shifted right
// would index outside `digits`.
std::string hex_of(std::string_view bytes) {
    constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<std::string> bytes_of_hex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // Both characters have to be hex digits: in "4g" from_chars reads the 4 without an error,
        // and only the end position shows that the g was left.
        if (ec != std::errc{} || end != hex.data() + i + 2) {
            return std::nullopt;
        }
        out += static_cast<char>(value);
    }
    return out;
}

std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        words.push_back(line.substr(0, space));
        if (space == std::string_view::npos) {
            break;
        }
        line.remove_prefix(space + 1);
    }
    return words;
}

// A key's value as it can be put back: an int or a text. The app never writes bytes; a key
// that holds some counts by its presence, so it comes back as a marker.
host::SettingValue restorable(host::SettingValue value) {
    if (std::holds_alternative<host::SettingBlob>(value)) {
        return std::string(ws::k_marker);
    }
    return value;
}

Result<void> write_manifest(host::DataFolder& data, const Batch& batch) {
    const std::string text = manifest_text(batch);
    return data.write_file(
        manifest_path(batch),
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<Batch> read_manifest(const host::DataFolder& data, const std::string& folder) {
    Batch probe;
    probe.folder = folder;
    auto bytes = data.read_file(manifest_path(probe), k_max_manifest_bytes);
    if (!bytes) {
        return std::nullopt;
    }
    const std::string text(bytes->begin(), bytes->end());
    return parse_manifest(text, folder);
}

// Moves every file of the batch that lies in the trash back to its place, and sets the keys
// again when the progress file they belong with is in place. True when the whole work is in
// place afterwards.
bool put_back(host::DataFolder& data, host::SettingsStore& settings, const Batch& batch) {
    bool whole = true;
    // A failed move does not end the loop: what can come back does, and the callers keep the batch
    // folder for the rest. A file absent from the trash is no failure, which lets a second run go
    // on where the first stopped.
    for (FileItem item : batch.files) {
        const std::string from = trash_path(batch, item);
        const std::string to = original_path(item, batch.a, batch.k);
        if (!data.exists(from)) {
            continue; // not moved yet, or already back
        }
        if (data.exists(to)) {
            // Something newer took the place; it is kept and the trashed copy goes.
            host::log_line("trash: " + to + " is there already, the copy in the trash is dropped");
            continue;
        }
        if (!data.move_file(from, to)) {
            whole = false;
        }
    }
    const bool progress_back = std::find(batch.files.begin(), batch.files.end(),
                                         FileItem::Progress) != batch.files.end() &&
                               data.exists(original_path(FileItem::Progress, batch.a, batch.k));
    // The keys are set only when the progress file stands in its place, so a failed move leaves
    // none that speak for an absent picture. The place itself is looked at, so this also holds
    // when an earlier run moved the file.
    if (progress_back) {
        for (const KeptKey& kept : batch.keys) {
            const std::string key = key_name(kept.key, batch.a);
            if (const int* number = std::get_if<int>(&kept.value)) {
                settings.set_int(key, *number);
            } else if (const auto* text = std::get_if<std::string>(&kept.value)) {
                settings.set_string(key, *text);
            }
        }
    }
    return whole;
}

void delete_batch_folder(host::DataFolder& data, const Batch& batch) {
    if (auto gone = data.delete_folder(batch.folder); !gone) {
        host::log_line("trash: " + batch.folder + " not emptied: " + gone.error());
    }
}

std::string free_batch_folder(const host::DataFolder& data) {
    for (int id = 0;; ++id) {
        std::string folder = std::string(k_trash_folder) + "/" + std::to_string(id);
        // A folder that could not be deleted keeps its number: with 0 and 1 still there, the new
        // batch becomes 2.
        if (!data.exists(folder) && !data.holds_unusable_entry(folder)) {
            return folder;
        }
    }
}

// A manifest's "key NAME int|text VALUE" line (four words), unless it names an unknown key or
// one already kept, or its value does not read.
std::optional<KeptKey> parse_key_line(const std::vector<std::string_view>& words,
                                      const std::vector<KeptKey>& kept_so_far) {
    const auto* k = std::find_if(std::begin(k_keys), std::end(k_keys),
                                 [&](const KeyName& n) { return n.word == words[1]; });
    if (k == std::end(k_keys) ||
        std::any_of(kept_so_far.begin(), kept_so_far.end(),
                    [&](const KeptKey& kept) { return kept.key == k->key; })) {
        return std::nullopt;
    }
    KeptKey kept{k->key, 0};
    if (words[2] == "int") {
        int value = 0;
        const auto [end, ec] =
            std::from_chars(words[3].data(), words[3].data() + words[3].size(), value);
        if (ec != std::errc{} || end != words[3].data() + words[3].size()) {
            return std::nullopt;
        }
        kept.value = value;
    } else if (words[2] == "text") {
        auto bytes = bytes_of_hex(words[3]);
        if (!bytes) {
            return std::nullopt;
        }
        kept.value = std::move(*bytes);
    } else {
        return std::nullopt;
    }
    return kept;
}

} // namespace

std::string original_path(FileItem item, int a, int k) {
    switch (item) {
    case FileItem::Finished:
        return ws::finished_path(a, k);
    case FileItem::Loading:
        return ws::finished_for_loading_path(a, k);
    case FileItem::Progress:
        // A picture has one progress file whatever the instance, so `k` plays no part in its path.
        break;
    }
    return ws::progress_path(a);
}

std::string trash_path(const Batch& batch, FileItem item) {
    return batch.folder + "/" + std::string(name_of(item).file);
}

std::string manifest_path(const Batch& batch) {
    return batch.folder + "/manifest";
}

std::string key_name(KeyItem key, int a) {
    return key == KeyItem::Progres ? ws::progres_key(a) : ws::finished_tex_key(a);
}

std::string manifest_text(const Batch& batch) {
    std::ostringstream out;
    out << k_first_line << "\n";
    for (const StateName& s : k_states) {
        if (s.state == batch.state) {
            out << "state " << s.word << "\n";
        }
    }
    out << "work " << batch.a << " " << batch.k << "\n";
    for (FileItem item : batch.files) {
        out << "file " << name_of(item).word << "\n";
    }
    for (const KeptKey& kept : batch.keys) {
        const KeyName& name = k_keys[kept.key == KeyItem::Progres ? 0 : 1];
        if (const int* number = std::get_if<int>(&kept.value)) {
            out << "key " << name.word << " int " << *number << "\n";
        } else if (const auto* text = std::get_if<std::string>(&kept.value)) {
            out << "key " << name.word << " text " << hex_of(*text) << "\n";
        }
    }
    // A manifest cut off while being written lacks this line, and parse_manifest refuses a text
    // without it.
    out << "end\n";
    return out.str();
}

std::optional<Batch> parse_manifest(std::string_view text, std::string folder) {
    Batch batch;
    batch.folder = std::move(folder);
    bool have_state = false;
    bool have_work = false;
    bool ended = false;
    int line_number = 0;
    // One line that is unknown, a second state or work, or a file or key named twice gives up the
    // whole manifest, as files are moved on its word. After the first line the order is free,
    // except that "end" has to come last.
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos || ended) {
            return std::nullopt; // a last line without its end, or anything after "end"
        }
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        const auto words = words_of(line);
        if (line_number++ == 0) {
            if (line != k_first_line) {
                return std::nullopt;
            }
            continue;
        }
        if (words.size() == 1 && words[0] == "end") {
            ended = true;
        } else if (words.size() == 2 && words[0] == "state" && !have_state) {
            const auto* s = std::find_if(std::begin(k_states), std::end(k_states),
                                         [&](const StateName& n) { return n.word == words[1]; });
            if (s == std::end(k_states)) {
                return std::nullopt;
            }
            batch.state = s->state;
            have_state = true;
        } else if (words.size() == 3 && words[0] == "work" && !have_work) {
            // The bound is the last picture number, because `a` goes into the paths that put_back
            // moves files to.
            const auto a = number_in(words[1], KonstanteZaMenjanje::brojSlika - 1);
            const auto k = number_in(words[2], k_max_instance);
            if (!a || !k) {
                return std::nullopt;
            }
            batch.a = *a;
            batch.k = *k;
            have_work = true;
        } else if (words.size() == 2 && words[0] == "file") {
            const auto* f = std::find_if(std::begin(k_files), std::end(k_files),
                                         [&](const FileName& n) { return n.word == words[1]; });
            if (f == std::end(k_files) ||
                std::find(batch.files.begin(), batch.files.end(), f->item) != batch.files.end()) {
                return std::nullopt;
            }
            batch.files.push_back(f->item);
        } else if (words.size() == 4 && words[0] == "key") {
            auto kept = parse_key_line(words, batch.keys);
            if (!kept) {
                return std::nullopt;
            }
            batch.keys.push_back(std::move(*kept));
        } else {
            return std::nullopt;
        }
    }
    // The lists of files and keys may be empty, but without the state recover could not choose
    // between deleting and putting back, and without the work there is no place to put files back
    // to.
    if (!ended || !have_state || !have_work) {
        return std::nullopt;
    }
    return batch;
}

WorkTrash::WorkTrash(host::DataFolder& data, host::SettingsStore& settings)
    : m_data(data), m_settings(settings) {}

Result<void> WorkTrash::delete_work(int a, int k) {
    // Only one deletion can be undone, so the earlier batch is settled first, even if this
    // deletion then fails or finds nothing to take.
    empty();
    Batch batch;
    batch.a = a;
    batch.k = k;
    for (FileItem item : {FileItem::Finished, FileItem::Loading}) {
        const std::string path = original_path(item, a, k);
        if (m_data.exists(path)) {
            batch.files.push_back(item);
        } else {
            host::log_line("Ne postoji slika: " + path);
        }
    }
    // With its last work gone, the picture counts as never started.
    std::vector<std::string> left = m_data.list_files(ws::finished_folder(a));
    // The work's own file is still in the folder now, so it is taken off the list. Deleting
    // instance 2 beside Photo0.png leaves one name and the progress stays; with Photo2.png alone
    // the list is empty and the progress goes too.
    std::erase(left, "Photo" + std::to_string(k) + ".png");
    if (left.empty() && m_data.exists(ws::progress_path(a))) {
        batch.files.push_back(FileItem::Progress);
        for (const KeyName& key : k_keys) {
            if (auto value = m_settings.get(key_name(key.key, a))) {
                batch.keys.push_back({key.key, restorable(std::move(*value))});
            }
        }
    }
    if (batch.files.empty()) {
        return {}; // nothing to take, nothing to undo
    }
    batch.folder = free_batch_folder(m_data);
    batch.state = BatchState::Moving;
    // Written before the moves, so that a run stopped among them leaves a list from which recover
    // can put the files back.
    if (auto written = write_manifest(m_data, batch); !written) {
        delete_batch_folder(m_data, batch);
        return written;
    }
    // Used for failures once the first manifest is written. It reports the failure even when
    // everything came back, and keeps the batch folder when something did not, so that a file left
    // in it is not deleted.
    auto undo_so_far = [&](const std::string& why) -> Result<void> {
        host::log_line("trash: work " + std::to_string(a) + "/" + std::to_string(k) +
                       " not deleted: " + why);
        if (put_back(m_data, m_settings, batch)) {
            delete_batch_folder(m_data, batch);
        }
        return host::fail(why);
    };
    for (FileItem item : batch.files) {
        if (auto moved = m_data.move_file(original_path(item, a, k), trash_path(batch, item));
            !moved) {
            return undo_so_far(moved.error());
        }
    }
    // Their values are in the manifest already, so a stop between the moves and this step loses
    // none of them.
    for (const KeptKey& kept : batch.keys) {
        m_settings.remove(key_name(kept.key, a));
    }
    // The turning point: with "moving" on the disk the next start puts the work back, with "moved"
    // it deletes the batch for good.
    batch.state = BatchState::Moved;
    if (auto written = write_manifest(m_data, batch); !written) {
        return undo_so_far(written.error());
    }
    // Remembered only after the steps above succeeded, so undo does not meet a batch that was
    // already taken back.
    m_batch = std::move(batch);
    return {};
}

Result<void> WorkTrash::undo() {
    if (!m_batch) {
        return host::fail("nothing to undo");
    }
    Batch& batch = *m_batch;
    // A second try after a partial return finds Restoring and skips this. The new state has to be
    // on the disk before files leave the trash: with "moved" still there, a stop halfway would
    // make recover delete the files not yet back.
    if (batch.state == BatchState::Moved) {
        batch.state = BatchState::Restoring;
        if (auto written = write_manifest(m_data, batch); !written) {
            batch.state = BatchState::Moved;
            return written;
        }
    }
    if (!put_back(m_data, m_settings, batch)) {
        // The rest comes back at the next start, as the manifest says.
        return host::fail("the work is only partly back");
    }
    delete_batch_folder(m_data, batch);
    m_batch.reset();
    return {};
}

void WorkTrash::empty() {
    if (!m_batch) {
        return;
    }
    // A moved batch is a finished deletion and its files go for good. One left in restoring gets
    // another try, and its folder is deleted only if the whole work came back; otherwise it waits
    // for recover. Either way undo no longer knows it.
    if (m_batch->state == BatchState::Moved || put_back(m_data, m_settings, *m_batch)) {
        delete_batch_folder(m_data, *m_batch);
    }
    m_batch.reset();
}

int recover(host::DataFolder& data, host::SettingsStore& settings) {
    // Has to run before a WorkTrash holds a batch, since it deletes moved batches, including one
    // that could still be undone. The count takes in folders that stay because putting back
    // failed.
    int handled = 0;
    for (const std::string& name : data.list_folders(k_trash_folder)) {
        const std::string folder = std::string(k_trash_folder) + "/" + name;
        ++handled;
        const auto batch = read_manifest(data, folder);
        if (!batch) {
            // A manifest is written before anything moves, so a batch without one holds
            // nothing but what an emptying left.
            host::log_line("trash: " + folder + " has no readable manifest, emptied");
            (void)data.delete_folder(folder);
            continue;
        }
        if (batch->state == BatchState::Moved) {
            delete_batch_folder(data, *batch);
            continue;
        }
        host::log_line("trash: work " + std::to_string(batch->a) + "/" + std::to_string(batch->k) +
                       " was left half moved; put back");
        // Moving and Restoring are handled alike: the manifest lists the full work in both, and
        // put_back moves what still lies in the trash.
        if (put_back(data, settings, *batch)) {
            delete_batch_folder(data, *batch);
        } else {
            host::log_line("trash: " + folder + " kept for the next start");
        }
    }
    return handled;
}

} // namespace app::work_trash
