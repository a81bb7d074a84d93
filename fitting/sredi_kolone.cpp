/*
 * Measures the visible width through the camera, divides it evenly and moves each node to the
 * centre of its share.
 */
#include "fitting/sredi_kolone.h"

#include "fitting/screen_edge.h"
#include "host/camera.h"
#include "host/log.h"

namespace app {

std::vector<float> column_centres(float left, float right, int count) {
    std::vector<float> centres;
    if (count <= 0) {
        return centres;
    }
    // With left -2, right 2 and four columns, b is 1 and the centres are -1.5, -0.5, 0.5 and 1.5.
    const float b = (right - left) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        centres.push_back(left + b / 2 + b * static_cast<float>(i));
    }
    return centres;
}

void SrediKolone::on_started() {
    if (!HUDCamera) {
        host::log_line("SrediKolone: no camera on " + node().name());
        return;
    }
    const float left = screen_edge_x(*HUDCamera, ScreenSide::Left) + k_column_margin;
    const float right = screen_edge_x(*HUDCamera, ScreenSide::Right) - k_column_margin;
    const std::vector<float> centres = column_centres(left, right, static_cast<int>(col.size()));
    for (std::size_t i = 0; i < col.size(); ++i) {
        // A missing node still uses up its column, so the others keep their places and `i` matches
        // `centres`.
        if (!col[i]) {
            host::log_line("SrediKolone: column " + std::to_string(i) + " of " + node().name() +
                           " is missing");
            continue;
        }
        host::Vec3 at = col[i]->world_position();
        at.x = centres[i];
        col[i]->set_world_position(at);
    }
}

} // namespace app
