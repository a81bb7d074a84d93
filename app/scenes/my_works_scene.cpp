// The MyWorksScreen of the main scene.

#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"

namespace app::scenes {

host::Node& build_my_works(host::World& world, host::Node& screens, host::Camera& hud,
                           ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts) {
    return build_panel(world, screens, hud, control, dialogs, texts,
                       {"MyWorksScreen", 4, -1, PanelScreen::Back::None});
}

} // namespace app::scenes
