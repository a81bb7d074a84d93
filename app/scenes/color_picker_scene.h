#pragma once

// The scene of the colour controls: the colour picker dialog's contents and the shade knob on
// the paint screen's shade panel.

namespace host {
class Camera;
class Node;
class SpriteRenderer;
class World;
} // namespace host

namespace app {
class DialogsControl;
class PaintScreen;
} // namespace app

namespace app::scenes {

struct SceneTexts;

// Fills the colour picker dialog's node (which already holds its ColorPickerDialog, backdrop,
// panel, heading and close button) with the wheel and its knob, the gradient bar with its
// capture camera and knob, the preview and the set-colour button.
void build_color_picker(host::World& world, host::Node& dialog, host::Camera& hud,
                        SceneTexts& texts);

// The colour picker's preview sprite, which the set-colour command reads; null, with a log
// line, when the dialogs have no colour picker.
[[nodiscard]] host::SpriteRenderer* color_picker_preview(DialogsControl& dialogs);

// Puts the shade knob's MoveSlider2 on the shade panel built with the paint screen: the shade
// bar is drawn into a render target that the bar shows and the knob captures, and the
// magnifier and the colour circles ride with the knob.
void build_shade_knob(host::World& world, PaintScreen& screen, host::Camera& hud);

} // namespace app::scenes
