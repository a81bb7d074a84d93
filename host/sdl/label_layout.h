#pragma once

// How a text label is laid out on a camera's picture: the text as drawn (with the line breaks
// that wrapping adds), the em size it is drawn at and where its image goes. The renderer draws
// every label from this, and the checks that each label fits its room in every language read
// the same layout, so what they check is what is seen.
//
// Fitting: a label whose text is wider than `max_width`, or whose letters reach farther than
// half of `max_height` above or below the label's middle, is first broken into up to
// `max_lines` lines at its spaces (between the characters of Chinese and Japanese, which have
// none), the breaks chosen so the widest line is as short as can be; then, if it still
// overruns, it is drawn at the largest em size that fits. A text that fits is drawn as it is.
// Right-to-left text arrives in visual order, so its first line is the last piece of the
// visual string.

#include "host/text_style.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

namespace host {

class Camera;
class TextEngine;
class TextLabel;

// Limits in pixels of the picture; 0 for none. The width is the text image's; the height is
// twice the farthest the letters reach from the image's middle.
struct TextLimits {
    int max_width = 0;
    int max_height = 0;
    int max_lines = 1;
};

struct FittedText {
    std::string text; // with the line breaks that wrapping added
    int pixel_size = 0;
    int width = 0; // of the text's image, in pixels
    int height = 0;
};

struct LabelPlacement {
    FittedText fitted;
    // The em in pixels at the label's own character size, before the language's scale and any
    // fitting: the size the label was designed for.
    int designed_size = 0;
    // The image's top-left corner, in pixels of the camera's picture from its top-left.
    float left = 0;
    float top = 0;
};

// Fits one text (see above). `pixel_size` is the em size asked for.
[[nodiscard]] FittedText fit_text(TextEngine& engine, const std::string& text, FontFace face,
                                  int pixel_size, const TextLimits& limits);

// Lays labels out, remembering the fitting of the texts it has seen (fitting measures the text
// several times; a frame only looks it up again).
class LabelLayout {
public:
    explicit LabelLayout(TextEngine& engine) : m_engine(engine) {}

    // Where the label is drawn through `camera`, whose picture is `surface_height` pixels
    // tall; none when it has nothing to draw or is smaller than a pixel.
    [[nodiscard]] std::optional<LabelPlacement> place(const TextLabel& label, const Camera& camera,
                                                      int surface_height);

    static constexpr std::size_t k_max_remembered = 4096;

private:
    TextEngine& m_engine;
    std::unordered_map<std::string, FittedText> m_fitted;
};

} // namespace host
