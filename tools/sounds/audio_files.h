#pragma once

// Writing sounds as files SDL2_mixer plays: 16-bit PCM WAV and Ogg Vorbis.

#include "host/result.h"
#include "synth.h"

#include <filesystem>

namespace sounds {

// 16-bit little-endian PCM, one channel per vector, at k_rate.
[[nodiscard]] host::Result<void> write_wav(const Channels& sound,
                                           const std::filesystem::path& file);

// Ogg Vorbis at k_rate in variable bit rate mode; `quality` is Vorbis's -0.1 .. 1 scale. The
// stream serial number is fixed so the same samples always give the same bytes.
[[nodiscard]] host::Result<void> write_ogg_vorbis(const Channels& sound, float quality,
                                                  const std::filesystem::path& file);

} // namespace sounds
