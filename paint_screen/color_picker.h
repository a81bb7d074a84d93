#pragma once

// The colour picker's wheel knob. A press on the wheel grabs it; while the pointer is held
// the knob eases towards the pointer (90 % of the way each frame) as long as the pointer stays
// within 0.6 wheel widths of the wheel's centre, and the wheel's colour under the pointer
// becomes the hue: the preview, the gradient bar and the two colour circles take it. The
// wheel's transparent corners offer nothing. When the knob is let go, the gradient knob
// captures its bar again, so that its colours follow the new hue.

#include "host/color.h"
#include "host/math.h"
#include "host/node.h"

#include <memory>
#include <string>

namespace host {
class Camera;
class SpriteRenderer;
class Texture2D;
struct InputState;
} // namespace host

namespace app {

class MoveSlider;

// The world x of the interface, by which the knob's centre `pocetak` is shifted.
inline constexpr float k_wheel_shift_x = 100;

// The distance `rastojanje` of a pointer (world) from the wheel's centre: `pocetak` shifted by
// 100 in x.
[[nodiscard]] float wheel_distance(host::Vec3 pocetak, host::Vec3 pointer);
// Whether a pointer at that distance moves the knob: closer than 0.6 wheel widths, compared
// in double precision.
[[nodiscard]] bool within_wheel(float rastojanje, float wheel_width);
// Whether a sample of the wheel lies on its painted disc (alpha above 0.1).
[[nodiscard]] inline bool on_painted_wheel(const host::Color& c) {
    return c.a > 0.1f;
}

class ColorPicker : public host::Component {
public:
    host::Vec3 mousePosition; // world position of the pointer in the last frame it was held
    float moveSpeed = 0.9f;
    // Tinted with the hue: the preview, the gradient bar's sprite and the two colour circles.
    host::SpriteRenderer* color_bg_active = nullptr;
    host::SpriteRenderer* color_bg_active_mid = nullptr;
    host::SpriteRenderer* gradient = nullptr;
    host::SpriteRenderer* colorPaleta = nullptr; // the wheel as drawn; its width sets the reach
    host::SpriteRenderer* zaBojuKrugMali = nullptr;
    host::SpriteRenderer* zaBojuKrugVeci = nullptr;
    // The wheel's quad: its collider is hit as "Plane" and its material's main texture is the
    // wheel image that is sampled.
    host::Node* plane = nullptr;
    host::Camera* mainCam = nullptr;
    std::string rez2dKamera2; // the node hit by the last press
    MoveSlider* moveSlider = nullptr;
    host::Vec3 pocetak;
    float rastojanje = 0;
    std::shared_ptr<host::Texture2D> hitTex;

    void on_started() override;
    void on_frame() override;
    // One frame of the knob with the given input (the frame handler's body).
    void update(const host::InputState& in);

private:
    void warn_once(const std::string& what);
    bool m_warned = false;
};

} // namespace app
