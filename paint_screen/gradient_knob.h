#pragma once

// The knobs that slide along a bar and offer the colour under the pointer: the colour picker's
// gradient knob (MoveSlider, here) and the paint screen's shade knob (MoveSlider2). Both keep
// a 1024 x 1024 capture of a render target in which a camera draws their bar, so that what
// they offer is the colour actually shown on the bar.
//
// A press that hits the knob grabs it; while the pointer is held the knob eases towards the
// pointer along its track, between the world x of the nodes `levo` and `desno`. The pure
// arithmetic of every knob (the easing step, the track clamp, the pixel under a texture
// coordinate, the texture coordinate on a surface) lives in the free functions below.

#include "host/color.h"
#include "host/math.h"
#include "host/node.h"

#include <memory>
#include <optional>
#include <string>

namespace host {
class Camera;
class RenderTexture;
class SpriteRenderer;
class Texture2D;
struct InputState;
} // namespace host

namespace app {

// ---- the arithmetic shared by the knobs

// One easing step of a knob: position + s x (target - position), s the speed clamped to 0..1.
[[nodiscard]] float knob_step(float position, float target, float speed);

// Where a knob heads on its track: the pointer's x, or the end it went past. `inside` is true
// when the pointer lies on the track, the only case in which the knob takes a colour.
struct TrackTarget {
    float x = 0;
    bool inside = false;
};
[[nodiscard]] TrackTarget track_target(float pointer_x, float min_x, float max_x);

// The pixel under a texture coordinate: (floor(u x width), floor(v x height)). A coordinate on
// the far edge (u or v of 1) or beyond would name a pixel outside the texture; it is clamped to
// the texture and `clamped` says so.
struct TexturePixel {
    int x = 0;
    int y = 0;
    bool clamped = false;
};
[[nodiscard]] TexturePixel sample_pixel(host::Vec2 uv, int width, int height);

// The texture coordinate (u, v), 0..1 from the bottom-left, at which a ray from the camera
// through a screen point meets the box collider of one surface node within `reach` world
// units; none when it misses. The knobs sample their own surface rather than the nearest hit,
// because the knob itself lies in front of the bar it samples.
[[nodiscard]] std::optional<host::Vec2> surface_coordinate(const host::Camera& camera,
                                                           host::Vec2 screen,
                                                           const host::Node& surface, float reach);

// How far the knobs' samples reach from their camera, and their hit test.
inline constexpr float k_sample_reach = 100;
inline constexpr float k_knob_reach = 30;
// The depth the knobs are set to after each move (in their holder's units).
inline constexpr float k_knob_depth = -10;
// The side of the bars' captures.
inline constexpr int k_capture_side = 1024;

// What the two bar knobs share: their track, camera, press and capture.
class TrackKnob : public host::Component {
public:
    host::Vec3 mousePosition; // world position of the pointer in the last frame it was held
    float moveSpeed = 0;
    float minX = 0;
    float maxX = 0;
    host::Node* levo = nullptr;  // the left end of the track
    host::Node* desno = nullptr; // the right end of the track
    host::Camera* mainCam = nullptr;
    std::string rez2dKamera2; // the node hit by the last press
    // The capture of the bar, made at start (1024 x 1024, opaque).
    std::shared_ptr<host::Texture2D> hitTex;
    // The bar as its camera draws it.
    std::shared_ptr<host::RenderTexture> myRenderTexture;
    // The node whose collider covers the bar as shown; samples take their coordinate on it.
    host::Node* bar = nullptr;

    // Reads the render target's 1024 x 1024 pixels into `hitTex` and applies it. The capture is
    // kept opaque (a colour of the bar has no transparency to offer).
    void CaptureSS();

    // The name of the nearest node under a screen point, within 30 units of `mainCam`.
    [[nodiscard]] std::string hit_test(host::Vec2 screen) const;
    // The colour of the capture under a screen point; none when the point misses the bar.
    [[nodiscard]] std::optional<host::Color> sample_at(host::Vec2 screen);

    // Track ends, capture texture and a first capture.
    void on_started() override;

protected:
    explicit TrackKnob(float speed) { moveSpeed = speed; }
    // Writes a line about a fault of the scene, once per knob.
    void warn_once(const std::string& what);

private:
    bool m_warned = false;
};

// The colour picker's gradient knob: its colour is the one the picker offers for storing.
class MoveSlider : public TrackKnob {
public:
    MoveSlider() : TrackKnob(0.1f) {}

    // The preview: tinted with every colour taken.
    host::SpriteRenderer* color_bg_active = nullptr;
    host::SpriteRenderer* color_bg_active_mid = nullptr;

    void on_frame() override;
    // One frame of the knob with the given input (the frame handler's body).
    void update(const host::InputState& in);
};

} // namespace app
