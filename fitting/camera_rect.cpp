/*
 * Chooses one of three viewports from two screen flags, gives it to the camera at start and logs
 * the choice.
 */
#include "fitting/camera_rect.h"

#include "host/camera.h"
#include "host/log.h"
#include "session/app_statics.h"

namespace app {

BandFit picture_band(bool narrowest, bool letterboxed) {
    // Tested first, so the narrowest band wins when both flags are set.
    if (narrowest) {
        return {{0, 0.31f, 1, 0.47f}, "Camera, najuzi ekran"};
    }
    if (letterboxed) {
        return {{0, 0.236f, 1, 0.64f}, "Camera, pomerioKameru"};
    }
    return {{0, 0.19f, 1, 0.75f}, "Camera, regularan ekran"};
}

void CameraRect::on_started() {
    if (!camera) {
        host::log_line("CameraRect: no camera on " + node().name());
        return;
    }
    const BandFit band =
        picture_band(FixIphoneXCameraStatics::najuziEkran, FixIphoneXCameraStatics::pomerioKameru);
    camera->viewport = band.viewport;
    host::log_line(band.log_line);
}

} // namespace app
