/*
 * Runs the add functions one after another on a single list, so their call order fixes the entry
 * order.
 */
#include "ui_art/catalogue.h"

namespace tools::ui_art {

Catalogue full_catalogue() {
    Catalogue out;
    add_buttons(out);
    add_tools_and_palette(out);
    add_share_targets(out);
    add_flags(out);
    add_hints(out);
    add_color_controls(out);
    add_panels(out);
    add_decorations(out);
    add_app_icon(out);
    return out;
}

} // namespace tools::ui_art
