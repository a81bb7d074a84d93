/*
 * Rewrites the box collider's enabled flag every frame, so a value set elsewhere lasts only until
 * the next one.
 */
#include "fitting/copy_position.h"

#include "host/renderers.h"
#include "session/app_statics.h"

namespace app {

void copyPosition::on_frame() {
    auto* box = node().get_component<host::BoxCollider>();
    if (!box) {
        return;
    }
    box->set_enabled(!DialogsControlStatics::dialogActive &&
                     node().world_position().y <= k_highest_hittable_y);
}

} // namespace app
