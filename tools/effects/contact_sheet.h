#pragma once

// The contact sheet: every effect item laid over one coloured picture, side by side with its
// name and blend mode, so a person can judge the effects together.

#include "image.h"
#include "sample_picture.h"

#include <vector>

namespace effects {

// The picture as the photo-effects screen shows item `item`: the texture (none for item 0)
// blended over the coloured picture, and the line art on top for the outline item.
[[nodiscard]] Image compose_effect(int item, const SamplePicture& picture,
                                   const std::vector<Image>& textures);

// One tile per effect item, labelled, in strip order.
[[nodiscard]] Image make_contact_sheet(const SamplePicture& picture,
                                       const std::vector<Image>& textures);

} // namespace effects
