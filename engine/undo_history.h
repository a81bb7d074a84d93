#pragma once

// The undo history of one opening of a picture: one snapshot of the whole picture per fill
// in the data folder, numbered by the step counter `korak`, the last ten kept. Snapshots are
// written by the snapshot worker; taking a step back waits for it, so that the snapshot to go
// back to is on the disk. The history also records which step the saved progress shows, so
// that fills made after it can be recovered after a crash.

#include <functional>
#include <memory>
#include <string>

namespace host {
class DataFolder;
class Texture2D;
} // namespace host

namespace app {

class SnapshotWriter;

class UndoHistory {
public:
    // Snapshots kept: writing snapshot k drops snapshot k - k_depth.
    static constexpr int k_depth = 10;

    // Works over the data folder and the worker from now on; `detach` before the worker goes.
    void attach(host::DataFolder& data, SnapshotWriter& snapshots);
    void detach();

    // The number of the newest snapshot, which is the picture shown.
    int korak = 0;
    // A fill happened since the last snapshot was scheduled.
    bool canUndo = true;
    // A step back is under way: further ones and ordinary taps wait.
    bool doUndo = false;

    // Writes snapshot `korak` of the picture (its pixels are copied now, the file written by
    // the worker) and drops the one that falls out of the depth.
    void push(std::shared_ptr<const host::Texture2D> picture);

    // What a step back found.
    enum class Undone {
        Nothing,  // no step before the first: `korak` stays 0
        Restored, // the previous snapshot is shown and `korak` went down by one
        Missing,  // the previous snapshot was dropped or does not load: nothing changed
    };
    // Takes one step back: `restore` is asked to show the previous snapshot (given its path)
    // and says whether it did. `nothing_to_undo` runs, before the log line of an empty
    // history, whenever there is nothing to go back to.
    Undone undo(int picture, const std::function<bool(const std::string&)>& restore,
                const std::function<void()>& nothing_to_undo);

    // Deletes every snapshot of the opening.
    void clear();
    // Waits until every snapshot handed to the worker is on the disk.
    void flush();

    // Records, for picture `picture`, that its saved progress shows step `saved_step`.
    void mark(int picture, int saved_step);
    [[nodiscard]] int saved_step() const { return m_saved_step; }

private:
    [[nodiscard]] bool can_write() const;

    host::DataFolder* m_data = nullptr;
    SnapshotWriter* m_snapshots = nullptr;
    int m_saved_step = 0; // the step the saved progress shows
};

} // namespace app
