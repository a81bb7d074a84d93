// The AboutAppScreen of the main scene.

#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"

namespace app::scenes {

host::Node& build_about_screen(host::World& world, host::Node& screens, host::Camera& hud,
                               ScreensControl& control, DialogsControl& dialogs,
                               SceneTexts& texts) {
    return build_panel(world, screens, hud, control, dialogs, texts,
                       {"AboutAppScreen", 8, -1, PanelScreen::Back::LastScreen});
}

} // namespace app::scenes
