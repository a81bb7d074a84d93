/*
 * Stores the pinned x, or keeps `xPoz` without a camera.
 */
#include "fitting/zalepi_desno.h"

#include "fitting/edge_pin.h"

namespace app {

void zalepiDesno::on_started() {
    xPoz = pin_to_edge(node(), GlavnaKameran, ScreenSide::Right, xPoz);
}

} // namespace app
