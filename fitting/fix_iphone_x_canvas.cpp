/*
 * Rewrites a canvas scaler's reference size in place, but only once the camera fixer's shared flag
 * pomerioKameru is set, so that fixer has to run before the node is shown.
 */
#include "fitting/fix_iphone_x_canvas.h"

#include "fitting/canvas_scaler.h"
#include "fitting/fix_iphone_x_camera.h"
#include "host/log.h"
#include "session/app_statics.h"

namespace app {

void FixIphoneXCanvas::on_shown() {
    auto* scaler = node().get_component<CanvasScaler>();
    if (!node().get_component<Canvas>() || !scaler || !FixIphoneXCameraStatics::pomerioKameru ||
        scaler->scale_mode != CanvasScaler::ScaleMode::ScaleWithScreenSize) {
        return;
    }
    const float height = scaler->reference_resolution.y;
    if (!(height < 2 * scaler->reference_resolution.x)) {
        return;
    }
    // 1080x1920 passes the test above (1920 < 2160) and keeps its width; 800x600 becomes
    // 337.5x600.
    scaler->reference_resolution = {height * static_cast<float>(k_layout_aspect), height};
    scaler->match_width_or_height = 0;
    // A canvas at the top of its scene has no parent to name.
    const host::Node* parent = node().parent();
    host::log_line("FixIphoneXCamera podesio kanvas " + (parent ? parent->name() : std::string()));
}

} // namespace app
