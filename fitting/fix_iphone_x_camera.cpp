/*
 * Classifies the screen by aspect and narrows the camera's viewport when the screen is tall
 * enough. The size comes from shared statics that the first enabled fixer fills, and the flags set
 * here are read later by the canvas fixer.
 */
#include "fitting/fix_iphone_x_camera.h"

#include "host/camera.h"
#include "host/log.h"
#include "host/world.h"

#include <charconv>

namespace app {

CameraFit fit_camera(double aspect) {
    CameraFit fit;
    fit.narrowest = aspect < k_narrowest_aspect;
    if (aspect > k_letterbox_aspect) {
        return fit;
    }
    // The share of the height that the 9:16 area fills: aspect 0.45 gives 0.8, so the viewport
    // starts at 0.1 and leaves a tenth empty at each end.
    const auto r = static_cast<float>(aspect / k_layout_aspect);
    fit.letterbox = true;
    fit.viewport = {0, (1 - r) / 2, 1, r};
    return fit;
}

std::string aspect_text(double aspect) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, aspect);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::to_string(aspect);
}

void FixIphoneXCamera::on_created() {
    if (!enableFix) {
        return;
    }
    const int screen_width = world().screen_width();
    const int screen_height = world().screen_height();
    if (!procitao) {
        width = screen_width;
        height = screen_height;
        procitao = true;
    }
    // Uses the stored first size, while the log line prints the current one, so the two can differ
    // after a resize.
    const double aspect = static_cast<double>(width) / static_cast<double>(height);
    host::log_line("windowaspect: " + aspect_text(aspect) + " width : " +
                   std::to_string(screen_width) + " height : " + std::to_string(screen_height));
    const CameraFit fit = fit_camera(aspect);
    if (fit.narrowest) {
        najuziEkran = true;
    }
    if (!fit.letterbox) {
        return;
    }
    // Set before the camera lookup, so canvases are still refitted when this node has no camera.
    pomerioKameru = true;
    host::log_line("letterbox");
    auto* camera = node().get_component<host::Camera>();
    if (!camera) {
        host::log_line("FixIphoneXCamera: no camera on " + node().name());
        return;
    }
    camera->viewport = fit.viewport;
}

} // namespace app
