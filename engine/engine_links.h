#pragma once

// What the painting engine needs of components that sit above it: the paint screen (its
// colour memory, tutorial flags and ways out) and the sound player. Those components
// implement these interfaces, so the engine does not depend on their layers.

#include "host/color.h"

#include <string>
#include <string_view>

namespace host {
class Node;
}

namespace app {

// The first-run tutorial's flags, kept by the paint screen.
struct TutorialFlags {
    bool korak1 = false;
    bool korak2 = false;
    bool korak3 = false;
    bool korak4 = false;
    bool korak5 = false;
    bool korak6 = false;
    bool watchedTutorial = false;
};

class PaintScreenLink {
public:
    virtual ~PaintScreenLink() = default;
    virtual void AddColorToRecent(host::Color32 boja) = 0;
    virtual void AddColorToPicked(host::Color32 boja) = 0;
    virtual void ContinueToLibraryScren() = 0;
    virtual void ContinueToShareScren() = 0;
    virtual TutorialFlags& tutorial() = 0;
    // The tutorial caption box; may be null.
    virtual host::Node* TutorialText() = 0;
    // Starts or stops one of the screen's stepped routines by its name.
    virtual void StartRoutineByName(const std::string& name) = 0;
    virtual void StopRoutineByName(const std::string& name) = 0;
    // While the first run's tutorial restricts the screen, a gesture it holds back (a tap on
    // the picture that does not fill) shows the current step's hint again at once.
    virtual void remind_current_step() = 0;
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
