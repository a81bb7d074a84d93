#pragma once

// The draw-order setter: at start the node's renderer (sprite, quad or label) is put in the
// draw layer `NazivLayera` at order `sortingOrder` within it. This host draws one layer of
// orders per camera ("Default"); a renderer in another named layer keeps the order given.

#include "host/node.h"

#include <cstdint>
#include <string>

namespace app {

class TextLayer : public host::Component {
public:
    std::string NazivLayera = "Default";
    std::int32_t sortingOrder = 0;

    void on_started() override;
};

} // namespace app
