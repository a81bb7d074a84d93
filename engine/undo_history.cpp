#include "engine/undo_history.h"

#include "engine/snapshot_writer.h"
#include "engine/unsaved_fills.h"
#include "engine/work_storage.h"
#include "host/data_folder.h"
#include "host/log.h"

#include <optional>

namespace app {

namespace ws = work_storage;

void UndoHistory::attach(host::DataFolder& data, SnapshotWriter& snapshots) {
    m_data = &data;
    m_snapshots = &snapshots;
}

void UndoHistory::detach() {
    m_snapshots = nullptr;
}

bool UndoHistory::can_write() const {
    return m_data && !m_data->read_only();
}

void UndoHistory::push(std::shared_ptr<const host::Texture2D> picture) {
    if (!picture || !m_snapshots || !can_write()) {
        return;
    }
    std::optional<std::string> drop;
    if (korak >= k_depth) {
        drop = ws::undo_path(korak - k_depth);
    }
    m_snapshots->write(ws::undo_path(korak), std::move(picture), drop);
}

UndoHistory::Undone UndoHistory::undo(int picture,
                                      const std::function<bool(const std::string&)>& restore,
                                      const std::function<void()>& nothing_to_undo) {
    // The snapshot to go back to may still be on its way to the disk.
    flush();
    if (korak - 1 < 0) {
        nothing_to_undo();
        host::log_line("Nije Nasao taj korak " + std::to_string(korak - 1));
        korak = 0;
        return Undone::Nothing;
    }
    if (!m_data || !m_data->exists(ws::undo_path(korak - 1)) ||
        !restore(ws::undo_path(korak - 1))) {
        nothing_to_undo();
        return Undone::Missing;
    }
    (void)m_data->delete_file(ws::undo_path(korak));
    --korak;
    // The steps after this one will be made anew: a later snapshot of the same step is then
    // newer than the saved progress.
    if (korak < m_saved_step) {
        mark(picture, korak);
    }
    return Undone::Restored;
}

void UndoHistory::clear() {
    flush();
    if (can_write() && m_data->exists(ws::undo_folder())) {
        if (auto r = m_data->delete_folder(ws::undo_folder()); !r) {
            host::log_warning("undo: folder not deleted: " + r.error());
        }
    }
}

void UndoHistory::flush() {
    if (m_snapshots) {
        m_snapshots->flush();
    }
}

void UndoHistory::mark(int picture, int saved_step) {
    m_saved_step = saved_step;
    if (!can_write()) {
        return;
    }
    if (m_snapshots) {
        // The worker writes it in order with the snapshots: a snapshot on the disk always has
        // the owner record given before it, and the main thread does not wait for the disk.
        m_snapshots->write_bytes(unsaved_fills::k_owner_path,
                                 unsaved_fills::owner_bytes(picture, saved_step),
                                 std::string("undo: ") + unsaved_fills::k_owner_path);
        return;
    }
    unsaved_fills::mark_history(*m_data, picture, saved_step);
}

} // namespace app
