#pragma once

// The column spreader: at start it centres the nodes of `col` in equal columns across the
// screen as `HUDCamera` shows it, with a margin of 0.1 world units on each side. Each node
// keeps its y and z.

#include "host/node.h"

#include <vector>

namespace host {
class Camera;
}

namespace app {

inline constexpr float k_column_margin = 0.1f;

// The world x of the centre of each of `count` equal columns between `left` and `right`.
[[nodiscard]] std::vector<float> column_centres(float left, float right, int count);

class SrediKolone : public host::Component {
public:
    std::vector<host::Node*> col;
    host::Camera* HUDCamera = nullptr;

    void on_started() override;
};

} // namespace app
