/*
 * Copies the configured order to one renderer on the node, once at start.
 */
#include "fitting/text_layer.h"

#include "host/log.h"
#include "host/renderers.h"

namespace app {

void TextLayer::on_started() {
    host::Node& n = node();
    // The first kind found wins, label before sprite before quad; a second renderer on the same
    // node keeps its own order.
    if (auto* label = n.get_component<host::TextLabel>()) {
        label->sort_order = sortingOrder;
    } else if (auto* sprite = n.get_component<host::SpriteRenderer>()) {
        sprite->sort_order = sortingOrder;
    } else if (auto* quad = n.get_component<host::TexturedQuad>()) {
        quad->sort_order = sortingOrder;
    } else {
        host::log_line("TextLayer: no renderer on " + n.name());
        return;
    }
    // The order is already applied here; another layer name only adds a log line.
    if (NazivLayera != "Default") {
        host::log_line("TextLayer: draw layer " + NazivLayera + " of " + n.name() +
                       " is drawn in the default layer");
    }
}

} // namespace app
