#pragma once

// The shade knob of the paint screen's shade panel. The bar it slides on is the shade gradient
// tinted with the current colour; every position reached inside the track becomes the fill
// colour at once, and the magnifier `krug` rides above the knob showing the shade under it.
// The large colour circle shows the shade taken only once the knob is let go.
//
// The bar is captured at every press, so the capture shows the current colour's shades.

#include "host/color.h"
#include "paint_screen/gradient_knob.h"

#include <vector>

namespace app {

class PaintControlLogic;

class MoveSlider2 : public TrackKnob {
public:
    MoveSlider2() : TrackKnob(0.5f) {}

    PaintControlLogic* paintControll = nullptr;
    float fixniY = 0;                               // the pointer's screen y at the press
    host::Node* krug = nullptr;                     // the magnifier riding above the knob
    bool setColor = false;                          // a shade was taken during this drag
    host::SpriteRenderer* zaBojuKrugMali = nullptr; // small circle, in the magnifier
    host::SpriteRenderer* zaBojuKrugVeci = nullptr; // large circle, the shade taken
    host::Color tmp;                                // the last shade taken
    // The paint screen's active-colour swatch and its half circles: they show each shade as
    // it becomes the fill colour. The bar's own gradient keeps the pen's colour, so that the
    // bar goes on offering that colour's shades.
    std::vector<host::SpriteRenderer*> indicator;

    void on_frame() override;
    // One frame of the knob with the given input (the frame handler's body).
    void update(const host::InputState& in);
};

} // namespace app
