// The language screen of the main scene: the frame with the back and home buttons, a line
// that says what to do, and the 26 flags in four columns, each with its language's own name
// under it. The current flag is opaque and carries the marker at its upper right corner.

#include "app/scenes/page_frame.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "host/arabic_shaper.h"
#include "host/renderers.h"
#include "host/world.h"
#include "localisation/language_table.h"
#include "screens/language_screen.h"

#include <string>

namespace app::scenes {
namespace {

constexpr int k_heading = 7;
constexpr int k_hint = 116;
constexpr int k_columns = 4;
constexpr float k_column_step = 1.3f;
constexpr float k_row_step = 1.08f;
constexpr float k_first_row_y = 2.5f;
constexpr float k_flag_scale = 0.7f;
constexpr float k_name_y = -0.5f; // the name under a flag, from the flag's middle

// The middle of flag i: rows from the top, a last row that is not full centred.
host::Vec3 flag_position(int i) {
    const int count = static_cast<int>(k_language_count);
    const int row = i / k_columns;
    const int in_row = std::min(k_columns, count - row * k_columns);
    const float first_x = -k_column_step * static_cast<float>(in_row - 1) / 2;
    return {first_x + k_column_step * static_cast<float>(i % k_columns),
            k_first_row_y - k_row_step * static_cast<float>(row), 0};
}

// The name of a language as its speakers write it, ready to draw.
std::string display_name(std::size_t i) {
    const std::string_view name = k_own_names[i];
    return k_language_names[i] == k_arabic ? host::shape_arabic(name) : std::string(name);
}

} // namespace

host::Node& build_language_screen(host::World& world, host::Node& screens, host::Camera& hud,
                                  ScreensControl& control, DialogsControl& dialogs,
                                  SceneTexts& texts) {
    host::Node& node = screens.add_child("LanguageScreen");
    auto& screen = node.add_component<LanguageScreen>();
    build_page_frame(world, node, screen, hud, control, dialogs, texts, k_heading);
    host::Node& top = *node.find_in_children("TopBand");
    add_art_button(world, top, "HomeButton", "UI/buttons/home", 2.25f, k_band_middle_y, 22, 0.62f);
    auto& hint = add_text(node, "Hint", {0, 3.22f, -0.5f}, 0.26f, k_page_ink, 2);
    // Between the band and the first row of flags, on two lines where it is long.
    fit_in_room(hint, edges_box(-2.7f, 2.88f, 2.7f, k_band_bottom_y - 0.04f), 2);
    texts.add(hint, k_hint);

    host::Node& flags = node.add_child("Flags");
    flags.layer = k_layer_ui;
    flags.local_position = {0, 0, -0.5f};
    for (std::size_t i = 0; i < k_language_count; ++i) {
        auto& flag = add_art(world, flags, "FlagButton" + std::to_string(i),
                             "UI/flags/" + std::string(k_language_names[i]),
                             flag_position(static_cast<int>(i)), k_layer_ui, 4, k_flag_scale);
        // The flag and its name take the tap.
        auto& box = flag.node().add_component<host::BoxCollider>();
        box.size = {k_column_step - 0.1f, flag.size.y / 2 - k_name_y + 0.15f, 0};
        box.center = {0, (flag.size.y / 2 + k_name_y - 0.15f) / 2, 0};
        add_press_look(flag.node(), 0.92f);
        auto& name = add_text(flag.node(), "Name", {0, k_name_y, -0.01f}, 0.16f, k_page_ink, 5);
        name.text = display_name(i);
        // Under the flag, above the next row's flags, within its column.
        const float flag_bottom = -flag.size.y / 2;
        fit_in_room(name,
                    edges_box(-(k_column_step - 0.1f) / 2,
                              flag_bottom - k_row_step + flag.size.y + 0.03f,
                              (k_column_step - 0.1f) / 2, flag_bottom - 0.02f),
                    1, {"."});

        screen.zastaveDrzava.push_back(&flag.node());
    }

    // The marker rides on the current flag; its picture sits at the flag's upper right corner.
    host::Node& marker = flags.add_child("Obelezivac");
    marker.layer = k_layer_ui;
    auto& check = add_art(world, marker, "Check", "UI/flags/marker", {}, k_layer_ui, 6, 0.55f);
    check.node().local_position = {0.44f, 0.3f, -0.02f};
    screen.Obelezivac = &marker;

    node.set_active(false);
    return node;
}

} // namespace app::scenes
