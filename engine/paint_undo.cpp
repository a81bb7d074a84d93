// The undo history: one PNG snapshot per fill in the data folder, the last ten kept.

#include "engine/paint_control_logic.h"
#include "engine/work_storage.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/texture.h"
#include "host/world.h"

namespace app {

namespace ws = work_storage;

host::Routine PaintControlLogic::AddToUndoF() {
    co_await host::end_of_frame();
    AddTextureToUndoFolder();
}

void PaintControlLogic::AddTextureToUndoFolder() {
    if (!hitTex || !m_snapshots || !can_write()) {
        return;
    }
    std::optional<std::string> drop;
    if (korak >= 10) {
        drop = ws::undo_path(korak - 10);
    }
    // The pixels are copied now; the file is encoded and written by the snapshot worker.
    m_snapshots->write(ws::undo_path(korak), hitTex, drop);
}

void PaintControlLogic::UndoFunction() {
    if (!doUndo) {
        start_routine("UndoCor", UndoCor());
    }
}

void PaintControlLogic::tutorial_undo_hook() {
    if (!paintScreen) {
        return;
    }
    const TutorialFlags& t = paintScreen->tutorial();
    if (t.korak1 && t.korak2 && t.korak3 && t.korak4 && t.korak5 && !t.korak6) {
        if (TutorialSwipeGoreDole) {
            TutorialSwipeGoreDole->set_active(false);
        }
        paintScreen->StopRoutineByName("TutorialFifthAnim");
        paintScreen->StartRoutineByName("TutorialSixthAnim");
    }
}

host::Routine PaintControlLogic::UndoCor() {
    doUndo = true;
    co_await host::end_of_frame();
    // The snapshot to go back to may still be on its way to the disk.
    if (m_snapshots) {
        m_snapshots->flush();
    }
    auto& data = world().data();
    if (korak - 1 < 0) {
        tutorial_undo_hook();
        host::log_line("Nije Nasao taj korak " + std::to_string(korak - 1));
        korak = 0;
    } else if (data.exists(ws::undo_path(korak - 1))) {
        auto previous = hitTex;
        if (load_saved_picture(ws::undo_path(korak - 1))) {
            show_hit_tex();
            (void)data.delete_file(ws::undo_path(korak));
            --korak;
            // The steps after this one will be made anew: a later snapshot of the same step
            // is then newer than the saved progress.
            if (korak < m_saved_step) {
                mark_undo_history(korak);
            }
        } else {
            hitTex = previous;
            tutorial_undo_hook();
        }
    } else {
        tutorial_undo_hook();
    }
    co_await host::seconds(0.2);
    co_await host::end_of_frame();
    doUndo = false;
}

void PaintControlLogic::DeleteUndoImages() {
    if (m_snapshots) {
        m_snapshots->flush();
    }
    auto& data = world().data();
    if (can_write() && data.exists(ws::undo_folder())) {
        if (auto r = data.delete_folder(ws::undo_folder()); !r) {
            host::log_warning("undo: folder not deleted: " + r.error());
        }
    }
}

} // namespace app
