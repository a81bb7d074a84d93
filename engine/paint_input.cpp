// The per-frame handler: the gesture tracker turns the fingers, the mouse, its wheel and the
// plus and minus keys into taps, pans and zooms; here they fill, move the picture or the
// loupe, and tell the tutorial of its first two steps.

#include "engine/gesture_tracker.h"
#include "engine/paint_control_logic.h"
#include "host/camera.h"
#include "host/log.h"
#include "host/world.h"
#include "session/app_statics.h"

#include <algorithm>

namespace app {
namespace {

constexpr float k_reach = 50.0f;

bool is_eyedropper_control(const std::string& name) {
    return name == "PipetaGO" || name == "CancelButton" || name == "DoneButton";
}

host::Vec3 at(host::Vec2 p) {
    return {p.x, p.y, 0};
}

} // namespace

// The picture as the gesture tracker sees it: the engine's cameras, its paint surface and its
// zoom, and what each gesture does.
class PaintControlLogic::GesturePicture final : public GestureTracker::Picture {
public:
    explicit GesturePicture(PaintControlLogic& engine) : m_e(engine) {}

    std::string hit(host::Vec3 screen) override { return m_e.RaycastFunctCamera(screen); }
    bool over_eyedropper_controls(host::Vec3 screen) override {
        return is_eyedropper_control(m_e.RaycastFunctCameraHudCamera(screen));
    }
    bool in_palette_band(host::Vec2 screen, float line) override {
        return m_e.HUDCamera && m_e.HUDCamera->screen_to_world(screen).y < line;
    }
    host::Vec3 world_of(host::Vec2 screen) override {
        return m_e.mainCam ? m_e.mainCam->screen_to_world(screen) : at(screen);
    }
    host::Vec3 position() override { return m_e.plane ? m_e.plane->local_position : host::Vec3{}; }
    void set_position(host::Vec3 position) override {
        if (m_e.plane) {
            m_e.plane->local_position = position;
        }
    }
    float zoom() const override { return m_e.zoom(); }
    void set_zoom(float zoom) override { m_e.set_zoom(zoom); }
    std::optional<host::Vec3> camera_offset_of(host::Vec2 screen) override {
        if (!m_e.plane || !m_e.rtCamera) {
            return std::nullopt;
        }
        return m_e.rtCamera->screen_to_world(screen) - m_e.rtCamera->node().world_position();
    }
    float camera_y() override { return m_e.rtCamera ? m_e.rtCamera->node().local_position.y : 0; }
    std::optional<host::Vec2> band_centre() override {
        if (!m_e.rtCamera) {
            return std::nullopt;
        }
        const host::Rect band = m_e.rtCamera->pixel_rect();
        return host::Vec2{band.x + band.width / 2, band.y + band.height / 2};
    }
    void tap(const GestureTracker::Tap& tap) override { m_e.tapped(tap); }
    void pan(host::Vec3 world) override { m_e.Move(world); }
    void pinch(float smoothed_zoom) override {
        m_e.set_zoom(std::clamp(smoothed_zoom, m_e.MaxZoom, m_e.MinZoom));
    }
    void move_loupe(host::Vec3 screen) override { m_e.MovePipeta(screen); }
    void view_changed() override { m_e.SetUpCameraBlockColiders(); }

private:
    PaintControlLogic& m_e;
};

std::string PaintControlLogic::RaycastFunctCamera(host::Vec3 tach) {
    if (!rtCamera) {
        return "";
    }
    auto hit = world().raycast(*rtCamera, {tach.x, tach.y}, k_reach);
    return hit ? hit->node->name() : "";
}

std::string PaintControlLogic::RaycastFunctCameraHudCamera(host::Vec3 tach) {
    if (!HUDCamera) {
        return "";
    }
    auto hit = world().raycast(*HUDCamera, {tach.x, tach.y}, k_reach);
    return hit ? hit->node->name() : "";
}

void PaintControlLogic::Move(host::Vec3 Pozicija) {
    if (!plane) {
        return;
    }
    const float camera_y = rtCamera ? rtCamera->node().local_position.y : 0.0f;
    if (auto to = m_gestures.pan_to(Pozicija, zoom(), MinZoom, camera_y)) {
        plane->local_position = *to;
    }
}

void PaintControlLogic::on_frame() {
    if (!canClick || DialogsControlStatics::dialogActive) {
        m_gestures.drop_input();
        return;
    }
    GestureTracker::Context context;
    context.now = static_cast<float>(world().time().since_start);
    context.frame_time = world().time().frame_time;
    context.bucket = BucketMode;
    context.eyedropper = pipetaSeleceted;
    context.closest = MaxZoom;
    context.farthest = MinZoom;
    context.glide_rate = lerpSpeed;
    context.mouse = GestureTracker::mouse_taps(world().platform());
    GesturePicture picture(*this);
    const bool zoomed = m_gestures.update(GestureTracker::read(world().input()), context, picture);
    // The first frame that zooms completes the tutorial's zoom step.
    if (zoomed && tutorial && tutorial->pending(TutorialStep::Zoom)) {
        tutorial->completed(TutorialStep::Zoom);
    }
}

void PaintControlLogic::tapped(const GestureTracker::Tap& tap) {
    // Without a tutorial every tap counts as the very first one.
    if (tutorial && !tutorial->pending(TutorialStep::Tap)) {
        const bool restricted = tutorial->restricts_taps();
        if (tap.quick && !restricted && !doUndo) {
            if (tap.pointer == GestureTracker::Pointer::Mouse) {
                host::log_line("Boji : " + tap.node);
            }
            ClickOnPlaneFloodFill(tap.at);
        } else if (tap.quick && restricted) {
            // The restricted first run does not fill: the tutorial says what it waits for.
            tutorial->tap_held_back();
        }
        return;
    }
    // The very first tap fills whatever its duration and movement, and completes step 1.
    ClickOnPlaneFloodFill(tap.at);
    if (tutorial) {
        tutorial->completed(TutorialStep::Tap);
    }
}

} // namespace app
