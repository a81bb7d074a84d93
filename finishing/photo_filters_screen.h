#pragma once

// The photo-effects screen: the finished picture large, with a strip of effect previews below
// it. A tap on a preview lays that effect over the large picture and glides the strip so the
// chosen preview moves towards the middle; the strip also follows a drag and the mouse wheel.
// The share button stores the composed picture at 1024 x 1024 as a work and goes on to the
// share screen; the back button returns to painting the same picture.
//
// The layers are composed on the CPU (photo_effect_composer): the large picture shows the
// composition, `spriteMask` and `spriteOutline` hold the effect texture and the line art it is
// made of, and each preview's child 1 carries its blend mode.

#include "finishing/photo_effect_composer.h"
#include "screens/screen_edges.h"
#include "screens/touch_buttons.h"

#include <memory>
#include <string>
#include <vector>

namespace host {
class SpriteRenderer;
class Texture2D;
} // namespace host

namespace app {

class PaintControlLogic;
class ScreensControl;

// The blend mode of an effect layer and how it meets the line art, set in the scene.
class BlendLayer : public host::Component {
public:
    host::BlendMode mode = host::BlendMode::Normal;
    OverLines lines = OverLines::Covers;
};

class PhotoFiltersScreen : public TouchButtons, public CornerPieces {
public:
    PhotoFiltersScreen() : TouchButtons(BackKey::WhileNoDialog, ClickSound::EveryClick) {}

    // The side the work is stored at, and the previews' side.
    static constexpr int k_work_side = 1024;
    static constexpr int k_preview_side = 128;
    // The item that also draws the line art.
    static constexpr int k_outline_item = 10;

    ScreensControl* screenControl = nullptr;
    host::SpriteRenderer* spriteColored = nullptr;
    host::SpriteRenderer* spriteMask = nullptr;
    host::SpriteRenderer* spriteOutline = nullptr;
    host::Node* filterHolder = nullptr;
    host::Node* lineDivider = nullptr;
    float pomeraj = 0;
    host::Node* homeButton = nullptr;
    host::Node* settingsButton = nullptr;
    PaintControlLogic* paintControl = nullptr;
    host::Node* Container = nullptr;
    bool translateLeft = false;
    bool dragged = false;
    float newPosition = 0;
    host::Node* BlackScreen = nullptr;
    // The strip's band in world y, where a press starts a drag.
    float strip_top = 0;
    float strip_bottom = 0;
    // The chosen effect, kept while the main scene lives.
    int chosen = 0;

    void LoadColored();
    void LoadOutline();
    void ClickOnFilter(int index);
    void StopAnim();
    void RefreshLayout(bool state);

    void ClickOn(const std::string& boxName) override;
    void on_frame() override;

    // The composition the large picture shows and a share stores (for tests and the bench).
    [[nodiscard]] std::shared_ptr<host::Texture2D> compose(int side) const;

protected:
    void back_action() override;
    void pressed() override;
    [[nodiscard]] bool click_allowed() override;
    void shown() override;

private:
    host::Routine ContinueToShareScreen();
    // The k under which a new work of picture n is stored (see the definition); -1 when it
    // cannot be stored.
    int instance_for_new_work(int n);
    host::Routine stop_anim();
    void show_large();
    // Composes every preview again when the picture or its line art has been loaded since.
    void compose_due_previews();
    void drag_strip();
    void clamp_strip();
    [[nodiscard]] host::BlendMode mode_of(int item) const;
    [[nodiscard]] OverLines lines_of(int item) const;
    [[nodiscard]] int item_count() const;
    [[nodiscard]] host::Vec3 pointer_world() const;

    std::shared_ptr<host::Texture2D> m_colored;
    std::shared_ptr<host::Texture2D> m_line_art;
    // The layers at the large picture's side, made once per showing; the effects' as each is
    // first chosen.
    EffectLayers m_display;
    std::vector<std::vector<host::Color32>> m_display_effects;
    bool m_previews_due = false;
    bool m_sharing = false;
    bool m_dragging = false;
    float m_drag_from = 0;
    float m_container_from = 0;
    host::Vec3 m_press_at;
};

} // namespace app
