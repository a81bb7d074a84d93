#pragma once

namespace host {

// The app's two fonts: the ordinary one (with fallbacks for every script) and one for Thai.
enum class FontFace { Ordinary, Thai };
enum class TextAlign { Left, Center, Right };

} // namespace host
