/*
 * Pins to the left edge, keeping `xPoz` without a camera.
 */
#include "fitting/zalepi_levo.h"

#include "fitting/edge_pin.h"

namespace app {

void zalepiLevo::on_started() {
    xPoz = pin_to_edge(node(), GlavnaKameran, ScreenSide::Left, xPoz);
}

} // namespace app
