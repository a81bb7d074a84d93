#pragma once

// The painting engine: the picture being painted on the paint screen. It owns the picture
// texture and its line art, the cameras through which the picture is seen and touched, and
// the state of gestures, undo and the eyedropper. Its work is spread over a few files:
//   paint_control_logic.cpp  set-up of a picture, saving, resetting, completion
//   paint_fill.cpp           taps that fill regions, and the eyedropper
//   paint_undo.cpp           the undo history
//   paint_input.cpp          the per-frame handler: taps, pan, pinch and wheel zoom
// and hands its concerns to small collaborators beside it: the gesture tracker (what the
// fingers and the mouse did, and the tap, pan and pinch rules), the region fill, the snapshot
// worker and the reading of saved pictures.

#include "engine/engine_links.h"
#include "engine/gesture_tracker.h"
#include "engine/region_fill.h"
#include "engine/snapshot_writer.h"
#include "host/color.h"
#include "host/math.h"
#include "host/node.h"

#include <memory>
#include <string>
#include <vector>

namespace host {
class Camera;
class SpriteRenderer;
class Texture2D;
struct Material;
} // namespace host

namespace app {

class PaintControlLogic : public host::Component {
public:
    // ---- scene
    host::Camera* mainCam = nullptr;
    host::Node* plane = nullptr;
    host::Color32 fill_color{255, 0, 0, 255};
    host::Color32 whiteColor{255, 255, 255, 255};
    PaintScreenLink* paintScreen = nullptr;
    host::Camera* HUDCamera = nullptr;
    host::Camera* rtCamera = nullptr;
    host::Node* paintPlane = nullptr;
    host::Node* TutorialSwipeGoreDole = nullptr;
    host::Node* colTop = nullptr;
    host::Node* colBottom = nullptr;
    host::Node* pipetaButton = nullptr;
    host::Node* pipeta = nullptr;
    host::Node* pipetaKrug = nullptr;

    // ---- state
    std::string rez2dKamera;
    std::shared_ptr<host::Texture2D> hitTex;
    int korak = 0;
    int imageSize = 1024;
    host::Vec3 PozicijaPrviTouch;
    host::Vec3 PozicijaDrugiTouch;
    host::Vec3 PocetnaPozicijaAvatar;
    float PocetnoRastojanje = 0;
    float PocetniScale = 0;
    float MaxZoom = 1;
    float MinZoom = 7;
    float vremeKlika = 0;
    float lerpSpeed = 4;
    bool JedanDole = false;
    bool DvaDole = false;
    bool pressAndhold = false;
    bool pressAndhold2Touches = false;
    bool BucketMode = false;
    bool scaleImage = false;
    SoundLink* soundCtrl = nullptr;
    bool canClick = false;
    // The picture's line art, read by every fill, never painted; kept as bytes with the
    // boundary marks the fill needs.
    LineArt originalColors;
    bool MouseUp = false;
    float currnetScale = 0;
    bool blokirajSveAkcije = false;
    host::Vec3 pozicijaKlika;
    host::Vec3 pozicijaKlikanaPustanju;
    bool canUndo = true;
    bool doUndo = false;
    int indexPixels = 0;
    bool pipetaSeleceted = false;

    // ---- eyedropper: the loupe's discs that show the sample (set by the scene builder) and
    // the colour last sampled, which confirming takes.
    std::vector<host::SpriteRenderer*> loupe_swatches;
    host::Color sampled_color{};

    // ---- set-up, saving, resetting, completion
    void SetUpPaintPlane(const std::string& arg);
    host::Routine SetUpImage();
    host::Routine AddTextureToMat();
    void SetUpCameraBlockColiders();
    void SaveOriginalImage();
    void CurrentProgressSaveWithoutSticker();
    void SaveCurrentProgress();
    // Saves the picture set up on the paint surface as its progress and sets its markers, as
    // a pause does; does nothing before a picture has been set up. Ways out of the picture
    // other than the back button and the back key call it first.
    void save_progress_and_markers();
    void shareFunction();
    host::Routine SaveShareImage();
    void resetFunction();
    void ResetSavedTexture();
    bool CountWhitePixels();
    void CheckIfImageIsColored();

    // ---- fills and the eyedropper
    void ClickOnPlaneFloodFill(host::Vec3 arg);
    host::Vec2 RaycastFunctCameraCord(host::Vec3 tach);
    void AddPixelsAreaToList(host::Texture2D& aTex, int aX, int aY, host::Color aFillColor);
    void EndSeedFill();
    host::Routine EndSeedFillCor();
    void SetColor(host::Color32 col) { fill_color = col; }
    void bucketFunction() { BucketMode = true; }
    void PipetaClick();
    void MovePipeta(host::Vec3 Pozicija);
    void DoneClick();
    void CancelClick();
    void PipetaDeselected();

    // ---- undo
    host::Routine AddToUndoF();
    void AddTextureToUndoFolder();
    void undoFunction() { UndoFunction(); }
    void UndoFunction();
    host::Routine UndoCor();
    void DeleteUndoImages();

    // ---- input
    std::string RaycastFunctCamera(host::Vec3 tach);
    std::string RaycastFunctCameraHudCamera(host::Vec3 tach);
    void Move(host::Vec3 Pozicija);

    // The zoom: the orthographic size of rtCamera.
    [[nodiscard]] float zoom() const;
    void set_zoom(float size);

    void on_created() override;
    void on_shown() override;
    void on_frame() override;
    void on_paused(bool paused) override;
    void on_destroyed() override;

private:
    void touch_handling(const GestureTracker::Frame& in);
    void mouse_handling(const GestureTracker::Frame& in);
    void tap_decision(GestureTracker::Pointer pointer);
    void wheel_handling(const GestureTracker::Frame& in);
    // Takes wheel notches (or zoom keys) that zoom about a screen point; returns whether they
    // completed the tutorial's zoom step.
    bool start_wheel_zoom(float notches, host::Vec2 about);
    void ease_wheel_zoom(float frame_time);
    // The tutorial's zoom step, done by the first frame of a pinch or a wheel zoom: the first
    // half before the zoom changes, the second after.
    bool complete_zoom_step();
    void advance_after_zoom_step();
    void tutorial_undo_hook();
    void sample_at(int x, int y, host::Vec3 pointer, float offset);
    // Makes hitTex the texture shown on the paint surface.
    void show_hit_tex();
    // Decodes a saved picture into hitTex; a file that does not decode or has the wrong size
    // is set aside. Returns whether hitTex now holds it.
    bool load_saved_picture(const std::string& path);
    // Whether the picture is on the disk afterwards.
    bool write_picture(const std::string& path);
    // Records the undo history's picture and the step its saved progress shows.
    void mark_undo_history(int saved_step);
    // Binarises a picture in place and makes it the line art.
    void derive_line_art(host::Texture2D& picture);
    // The built-in picture of the current number for this screen size; `name` is its path.
    std::shared_ptr<host::Texture2D> builtin_picture(std::string& name) const;
    // Makes the line art from the built-in picture, never from what the surface shows, and
    // hands it to the worker to be written at `path`; a page without a built-in picture of
    // the right size fills as one region and nothing is written. Whether it was written.
    bool line_art_from_builtin(const std::string& path);
    // False in a run whose data folder cannot be written.
    bool can_write() const;
    // The side of every saved picture of the current picture number.
    int picture_side();
    // Moves aside whatever in the place of a picture file would refuse the save.
    void make_room_for(const std::string& path);
    // Hands a picture to the worker to encode and write; pausing and closing wait for it.
    void save_in_background(const std::string& path,
                            std::shared_ptr<const host::Texture2D> texture);
    // Waits until no undo snapshot still has to read the picture's pixels.
    void before_picture_change();
    host::Material* surface_material() const;
    int picture() const;

    // The zoom of the wheel and of the plus and minus keys. It eases towards its target as a
    // pinch does, about a screen point that keeps showing the same picture point. A zoom set
    // by anything else (a picture set up or reset) ends the easing.
    struct WheelZoom {
        bool easing = false;
        float target = 0;
        host::Vec2 about; // screen pixels
        float shown = 0;  // the zoom it set last
        // Set by the first wheel zoom: the frames without fingers glide the picture back to
        // the centre near full zoom-out as the frames with fingers do after a pinch.
        bool glides = false;
    };
    WheelZoom m_wheel;
    RegionFill m_fill;
    int m_side = 0;
    int m_side_of = -1; // picture number * 2 + small screen, of m_side
    // The surface shows the built-in picture, not a saved painting (progress or work copy).
    bool m_shows_builtin = false;
    std::unique_ptr<SnapshotWriter> m_snapshots;
    int m_saved_step = 0; // the undo step the saved progress shows
};

} // namespace app
