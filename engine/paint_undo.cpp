// The undo operations of the face: a snapshot after each fill, a step back, a history cleared.

#include "engine/paint_control_logic.h"

namespace app {

host::Routine PaintControlLogic::AddToUndoF() {
    co_await host::end_of_frame();
    AddTextureToUndoFolder();
}

void PaintControlLogic::AddTextureToUndoFolder() {
    // The pixels are copied now; the file is encoded and written by the snapshot worker.
    m_history.push(hitTex);
}

void PaintControlLogic::UndoFunction() {
    if (!doUndo) {
        start_routine("UndoCor", UndoCor());
    }
}

host::Routine PaintControlLogic::UndoCor() {
    doUndo = true;
    co_await host::end_of_frame();
    auto restore = [this](const std::string& path) {
        auto previous = hitTex;
        if (load_saved_picture(path)) {
            show_hit_tex();
            return true;
        }
        hitTex = previous;
        return false;
    };
    (void)m_history.undo(picture(), restore, [this] {
        if (tutorial) {
            tutorial->nothing_to_undo();
        }
    });
    co_await host::seconds(0.2);
    co_await host::end_of_frame();
    doUndo = false;
}

void PaintControlLogic::DeleteUndoImages() {
    m_history.clear();
}

} // namespace app
