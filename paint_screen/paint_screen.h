#pragma once

// The paint screen: the frame of controls around the picture. This class holds what the
// painting engine relies on — the default pen handed in when the screen is shown, the
// tutorial flags read on first start, the recent and picked colour memories, and the ways
// out to the library and to finishing — and grows into the whole screen with its palettes,
// pens, navigation and tutorial.

#include "engine/engine_links.h"
#include "host/color.h"
#include "host/node.h"

#include <vector>

namespace host {
class Camera;
}

namespace app {

class PaintControlLogic;

class PaintScreen : public host::Component, public PaintScreenLink {
public:
    // ---- scene
    PaintControlLogic* paintControl = nullptr;
    host::Camera* HudCamera = nullptr;
    std::vector<host::Color32> penColors;   // the 220 standard pens
    host::Node* recentPallete = nullptr;    // 10 recent-colour slots
    host::Node* pickedPallete = nullptr;    // 10 picked-colour slots
    host::Node* TutorialTextNode = nullptr; // the tutorial caption box

    // ---- state
    TutorialFlags flags;
    host::Color32 lastActiveColor{};
    int PenLastOpen = 6;
    int lastRecentColorIndex = 0;
    int lastPickedColorIndex = 0;
    host::Color defaultBoja{0.949f, 0.949f, 0.949f, 1};
    SoundLink* soundCtrl = nullptr;

    void SetUpRecentColors();
    void SetUpPickedColors();

    // PaintScreenLink
    void AddColorToRecent(host::Color32 boja) override;
    void AddColorToPicked(host::Color32 boja) override;
    void ContinueToLibraryScren() override;
    void ContinueToShareScren() override;
    TutorialFlags& tutorial() override { return flags; }
    host::Node* TutorialText() override { return TutorialTextNode; }
    void StartRoutineByName(const std::string& name) override;
    void StopRoutineByName(const std::string& name) override;

    void on_shown() override;
    void on_started() override;
    void on_frame() override;

    // The click dispatcher: what a released button does.
    void ClickOn(const std::string& boxName);

private:
    void read_tutorial_flags();
};

// Colour equality of the colour memories: the squared differences of the four components
// sum to less than 1e-10.
bool same_memory_colour(const host::Color& a, const host::Color& b);

// The idle and selected sprites of a pen or memory slot (children 0 and 1 of its first child).
void tint_slot(host::Node& slot, const host::Color& c);
host::Color slot_tint(host::Node& slot);

} // namespace app
