/*
 * Applies a new dialog width only when it differs from the last one applied; the defaults differ,
 * so the first frame lays out.
 */
#include "fitting/set_text_expander.h"

namespace app {

void SetTextExpander::on_frame() {
    if (widthOfDialog == currentwidthOfDialog) {
        return;
    }
    currentwidthOfDialog = widthOfDialog;
    const float w = widthOfDialog;
    if (bodyLeft) {
        bodyLeft->local_position = {w, 0, 0};
    }
    if (bodyRight) {
        bodyRight->local_position = {-w, 0, 0};
    }
    if (bodyCenter) {
        bodyCenter->local_scale = {w * k_body_center_scale, 1, 1};
    }
}

} // namespace app
