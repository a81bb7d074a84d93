#pragma once

// The contact sheet: every effect item laid over one coloured picture, side by side with its
// name and blend mode, so a person can judge the effects together. The pictures are composed
// by the photo-effects screen's own composer, so the sheet shows what the app shows.

#include "image.h"
#include "sample_picture.h"

#include <vector>

namespace effects {

// The picture as the photo-effects screen shows item `item` at side x side: the texture (none
// for item 0) blended over the coloured picture, and the line art on top for the outline item.
[[nodiscard]] Image compose_effect(int item, const SamplePicture& picture,
                                   const std::vector<Image>& textures, int side);

// Root-mean-square difference of the colour channels of two pictures of one size, as a
// percentage of the full 0..255 range.
[[nodiscard]] double rms_difference_percent(const Image& a, const Image& b);

// One tile per effect item, labelled with its name, mode and how far it moves the picture
// from the plain one, in strip order.
[[nodiscard]] Image make_contact_sheet(const SamplePicture& picture,
                                       const std::vector<Image>& textures);

} // namespace effects
