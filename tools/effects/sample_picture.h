#pragma once

// A coloured sample picture to judge the effects on: a small landscape with a house, a tree,
// flowers, a butterfly, the sun and a cloud left white, drawn as a finished colouring page.

#include "image.h"

namespace effects {

struct SamplePicture {
    Image colored;  // fills and black lines on white, opaque
    Image line_art; // the black lines alone on transparent
};

[[nodiscard]] SamplePicture draw_sample_picture(int size);

} // namespace effects
