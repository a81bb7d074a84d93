#pragma once

// The painting engine: the picture being painted on the paint screen. It owns the picture
// texture and its line art, the cameras through which the picture is seen and touched, and
// the eyedropper, and it is the face over the parts that own the rest of its state:
//   GestureTracker  the gesture under way; it emits taps, pans and pinches (gesture_tracker)
//   UndoHistory     the snapshots of one opening and the step counter (undo_history)
//   PictureStore    saving pictures now or in the background, and reading them (picture_store)
//   RegionFill      the fill itself (region_fill)
// The face's own work is spread over a few files:
//   paint_control_logic.cpp  set-up of a picture, saving, resetting, completion
//   paint_fill.cpp           taps that fill regions, and the eyedropper
//   paint_undo.cpp           the undo operations
//   paint_input.cpp          the per-frame handler, and what the gestures do to the picture

#include "engine/engine_links.h"
#include "engine/gesture_tracker.h"
#include "engine/picture_store.h"
#include "engine/region_fill.h"
#include "engine/undo_history.h"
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
    // The first-run tutorial, told of the first tap, the first zoom and an empty undo.
    TutorialLink* tutorial = nullptr;
    host::Camera* HUDCamera = nullptr;
    host::Camera* rtCamera = nullptr;
    host::Node* paintPlane = nullptr;
    // The swipe-up hint, which the tutorial hides on an undo that finds nothing (the
    // tutorial holds the same node).
    host::Node* TutorialSwipeGoreDole = nullptr;
    host::Node* colTop = nullptr;
    host::Node* colBottom = nullptr;
    host::Node* pipetaButton = nullptr;
    host::Node* pipeta = nullptr;
    host::Node* pipetaKrug = nullptr;

    // ---- state
    std::shared_ptr<host::Texture2D> hitTex;
    int imageSize = 1024;
    float MaxZoom = 1;
    float MinZoom = 7;
    float lerpSpeed = 4;
    bool BucketMode = false;
    SoundLink* soundCtrl = nullptr;
    bool canClick = false;
    // The picture's line art, read by every fill, never painted; kept as bytes with the
    // boundary marks the fill needs.
    LineArt originalColors;
    int indexPixels = 0;
    bool pipetaSeleceted = false;

private:
    // The parts that own the gesture state, the undo history and the saving of pictures.
    GestureTracker m_gestures;
    UndoHistory m_history;
    PictureStore m_store;

public:
    // The specified fields those parts own, where the face is read for them.
    int& korak = m_history.korak;
    bool& doUndo = m_history.doUndo;
    bool& blokirajSveAkcije = m_gestures.blokirajSveAkcije;
    bool& DvaDole = m_gestures.DvaDole;
    bool& scaleImage = m_gestures.scaleImage;
    [[nodiscard]] GestureTracker& gestures() { return m_gestures; }
    [[nodiscard]] UndoHistory& history() { return m_history; }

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
    // What the gestures read of the picture and do to it.
    class GesturePicture;
    // A tap the gesture let through: it fills, or the tutorial holds it back.
    void tapped(const GestureTracker::Tap& tap);
    void sample_at(int x, int y, host::Vec3 pointer, float offset);
    // The picture an opening from the library or from my works shows, in hitTex.
    void open_from_library();
    void open_from_my_works();
    // Makes hitTex the texture shown on the paint surface.
    void show_hit_tex();
    // Decodes a saved picture into hitTex; a file that does not decode or has the wrong size
    // is set aside. Returns whether hitTex now holds it.
    bool load_saved_picture(const std::string& path);
    // Binarises a picture in place and makes it the line art.
    void derive_line_art(host::Texture2D& picture);
    // The built-in picture of the current number for this screen size; `name` is its path.
    std::shared_ptr<host::Texture2D> builtin_picture(std::string& name) const;
    // Makes the line art from the built-in picture, never from what the surface shows, and
    // hands it to the worker to be written at `path`; a page without a built-in picture of
    // the right size fills as one region and nothing is written. Whether it was written.
    bool line_art_from_builtin(const std::string& path);
    // The side of every saved picture of the current picture number.
    int picture_side();
    // Waits until no undo snapshot still has to read the picture's pixels.
    void before_picture_change() { m_store.wait_for_copies(); }
    host::Material* surface_material() const;
    int picture() const;

    RegionFill m_fill;
    // The surface shows the built-in picture, not a saved painting (progress or work copy).
    bool m_shows_builtin = false;
};

} // namespace app
