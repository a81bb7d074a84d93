#pragma once

// Where the painting engine keeps pictures in the data folder, and how they get there. A
// picture is saved in one of two ways:
//   write               now, on the calling thread: the caller learns whether the picture is
//                       on the disk (the progress, which marks the undo history when it is);
//   save_in_background  handed to the snapshot worker, which encodes and writes it later (the
//                       line art, written on a picture's first opening, which nothing waits
//                       for until the app pauses or closes).
// Both first move aside whatever in the picture's place would refuse the save, and neither
// writes in a run whose data folder cannot be written. Reading a saved picture waits for the
// worker's writes, so it sees what the order of the calls would have left.

#include "engine/snapshot_writer.h"

#include <memory>
#include <string>

namespace host {
class DataFolder;
class Resources;
class Texture2D;
} // namespace host

namespace app {

class PictureStore {
public:
    // Starts the worker over the data folder; before this, and after `close`, nothing is
    // written.
    void open(host::DataFolder& data);
    // Waits until everything handed to the worker is on the disk, and stops it.
    void close();

    // False in a run whose data folder cannot be written.
    [[nodiscard]] bool can_write() const;
    // Moves aside whatever in the place of a picture file would refuse the save.
    void make_room_for(const std::string& path);
    // Encodes and writes a picture now; whether it is on the disk afterwards.
    bool write(const std::string& path, const host::Texture2D& picture);
    // Hands a picture to the worker to encode and write; pausing and closing wait for it.
    void save_in_background(const std::string& path,
                            std::shared_ptr<const host::Texture2D> picture);
    // Decodes the saved picture at `path`, which must be `side` pixels square; a file that
    // does not decode or has another size is set aside. Null when nothing usable is there.
    [[nodiscard]] std::shared_ptr<host::Texture2D> load_saved_picture(const std::string& path,
                                                                      int side);

    // The side of every saved picture of picture `number`: that of its built-in picture, read
    // from the header, or `fallback` without one. Kept until another number is asked for.
    int picture_side(const host::Resources& resources, int number, bool small_screen, int fallback);

    // Waits until no job of the worker still has to read a picture's pixels; call before
    // changing a picture that was handed to it.
    void wait_for_copies();
    // Waits until every job given to the worker so far is done.
    void flush();
    // The worker, which the undo history shares; null while the store is closed.
    [[nodiscard]] SnapshotWriter* snapshots() { return m_snapshots.get(); }

private:
    host::DataFolder* m_data = nullptr;
    std::unique_ptr<SnapshotWriter> m_snapshots;
    int m_side = 0;
    int m_side_of = -1; // picture number * 2 + small screen, of m_side
};

} // namespace app
