#pragma once

// What the painting engine needs of components that sit above it: the paint screen (its
// colour memory and ways out), the first-run tutorial and the sound player. Those components
// implement these interfaces, so the engine does not depend on their layers.

#include "host/color.h"

#include <string>
#include <string_view>

namespace host {
class Node;
}

namespace app {

// The steps of the first-run tutorial, in their order (the values are the step numbers).
enum class TutorialStep {
    Tap = 1,          // tap a region of the picture
    Zoom = 2,         // pinch, or the wheel or zoom keys
    PageSideways = 3, // swipe sideways over the palette
    RaiseShades = 4,  // tap a pen, then swipe up
    LowerShades = 5,  // swipe down
    HoldUndo = 6,     // hold the undo button
};

// The first-run tutorial as the engine tells it what the user did; the tutorial knows what
// each step shows, stores and starts next.
class TutorialLink {
public:
    virtual ~TutorialLink() = default;
    // The step is not done yet.
    [[nodiscard]] virtual bool pending(TutorialStep step) const = 0;
    // The user made the step's gesture while it was pending.
    virtual void completed(TutorialStep step) = 0;
    // An undo found nothing to take back.
    virtual void nothing_to_undo() = 0;
    // While the first run's tutorial restricts the screen, a tap on the picture does not
    // fill; the tutorial then shows the current step's hint again at once.
    [[nodiscard]] virtual bool restricts_taps() const = 0;
    virtual void tap_held_back() = 0;
};

class PaintScreenLink {
public:
    virtual ~PaintScreenLink() = default;
    virtual void AddColorToRecent(host::Color32 boja) = 0;
    virtual void AddColorToPicked(host::Color32 boja) = 0;
    virtual void ContinueToLibraryScren() = 0;
    virtual void ContinueToShareScren() = 0;
};

class SoundLink {
public:
    virtual ~SoundLink() = default;
    // Plays sound `index` (when sounds are on and it is not already playing).
    virtual void PustiZvuk(int index) = 0;
    // Starts the looping sound `index` (the music) under the same rule, and stops it.
    virtual void PustiLoop(int index) = 0;
    virtual void ZaustaviLoop(int index) = 0;
};

} // namespace app
