#pragma once

// Deleting a work so that it can be taken back. Instead of being deleted, the work's two files
// (and, with a picture's last work, the picture's progress file and its two keys) move into a
// batch folder under "/Trash", beside a manifest that says what belongs together, where each
// file came from and the keys' values. Undoing moves everything back; emptying deletes the
// batch for good.
//
// Every step is one rename inside the data folder or one committed settings write, and the
// manifest, written atomically, gives the batch's state before the steps it covers: "moving"
// while a delete is under way, "moved" once it is complete, "restoring" while it is undone.
// `recover`, run at start, puts a batch that is moving or restoring back whole and empties a
// moved one, so an app stopped at any moment leaves each work either in place or in the
// trash, never half of it.

#include "host/result.h"
#include "host/settings_store.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class DataFolder;
} // namespace host

namespace app::work_trash {

inline constexpr std::string_view k_trash_folder = "/Trash";

// What a batch holds: a file of the work or of its picture, and the picture's keys.
enum class FileItem { Finished, Loading, Progress };
enum class KeyItem { Progres, FinishedTex };

struct KeptKey {
    KeyItem key = KeyItem::Progres;
    host::SettingValue value;
};

enum class BatchState { Moving, Moved, Restoring };

// One delete: the work (a, k), what was taken with it and where it lies in the trash.
struct Batch {
    std::string folder; // "/Trash/<id>"
    int a = 0;
    int k = 0;
    BatchState state = BatchState::Moving;
    std::vector<FileItem> files;
    std::vector<KeptKey> keys;
};

// The place of a file in the data folder, and in the batch folder.
[[nodiscard]] std::string original_path(FileItem item, int a, int k);
[[nodiscard]] std::string trash_path(const Batch& batch, FileItem item);
[[nodiscard]] std::string manifest_path(const Batch& batch);
[[nodiscard]] std::string key_name(KeyItem key, int a);

// The manifest's text, and the batch a text describes (none when it is not a whole manifest
// of this app: every number in range, nothing twice, the end line there).
[[nodiscard]] std::string manifest_text(const Batch& batch);
[[nodiscard]] std::optional<Batch> parse_manifest(std::string_view text, std::string folder);

class WorkTrash {
public:
    WorkTrash(host::DataFolder& data, host::SettingsStore& settings);
    WorkTrash(const WorkTrash&) = delete;
    WorkTrash& operator=(const WorkTrash&) = delete;

    // Takes work (a, k) away as my works deletes it: its finished file and its copy for
    // painting, and when no other file is left in the picture's finished folder, the
    // picture's progress file with the keys "progres" a and "finishedTex" a. A missing file is
    // logged ("Ne postoji slika: " and its path) and skipped. An earlier batch is emptied
    // first. On failure everything taken so far is put back and the work stays in place.
    [[nodiscard]] host::Result<void> delete_work(int a, int k);

    // The last delete, while it can be undone; none once it is undone or emptied, or when the
    // delete found nothing to take.
    [[nodiscard]] const std::optional<Batch>& held() const { return m_batch; }

    // Puts everything of the last delete back: files to their places, keys with their values.
    [[nodiscard]] host::Result<void> undo();

    // Deletes the last batch for good. A batch that is not wholly in the trash (an undo that
    // failed half way) is put back instead, or left for the next start.
    void empty();

private:
    host::DataFolder& m_data;
    host::SettingsStore& m_settings;
    std::optional<Batch> m_batch;
};

// Finishes what a stopped app left in the trash: batches that were moving or restoring are
// put back whole, moved ones and folders without a manifest are deleted. Call it at start,
// before anything reads the works. Returns how many batches it dealt with.
int recover(host::DataFolder& data, host::SettingsStore& settings);

} // namespace app::work_trash
