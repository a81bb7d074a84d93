#pragma once

// Pictures the app saved itself (progress, line art, work copies, undo snapshots), read back
// with the checks that keep a damaged or foreign file from replacing good work: the decoder
// accepts nothing larger than the picture it expects, and a file of another size counts as
// unreadable.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class DataFolder;
class SettingsStore;
class Texture2D;
} // namespace host

namespace app {

// The largest side of a picture the app paints.
inline constexpr int k_largest_picture_side = 1024;

// The picture at `path` when it is a square of `side` pixels; null otherwise, with the reason
// in `why` ("missing", "does not decode: ...", "is 100 x 100, not 1024 x 1024").
[[nodiscard]] std::shared_ptr<host::Texture2D>
read_saved_picture(const host::DataFolder& data, std::string_view path, int side, std::string& why);

// The same for any square up to the largest painting side; used where the side is not known.
[[nodiscard]] std::shared_ptr<host::Texture2D>
read_saved_picture_any_side(const host::DataFolder& data, std::string_view path, std::string& why);

// The two halves of the last, for callers that decode off the main thread: the file's bytes,
// read within the size a picture can take, and their decoding with the same checks. The
// decoding touches nothing shared.
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
read_saved_picture_file(const host::DataFolder& data, std::string_view path, std::string& why);
[[nodiscard]] std::shared_ptr<host::Texture2D>
decode_saved_picture_any_side(std::span<const std::uint8_t> bytes, std::string& why);

// After the settings store had to be started empty, puts back the markers that say which
// pictures have work on disk, so that nothing intact is written over: a progress picture that
// reads restores "progres" n and the line-art marker "SavedOriginal" n (a missing line art is
// then made again from the built-in picture), a line art that reads restores its marker, and
// a work copy that reads restores "finishedTex" n. Returns the number of pictures touched.
int rebuild_markers(host::SettingsStore& settings, const host::DataFolder& data);

// At start: a progress picture on disk that reads while its marker "progres" n is missing (the
// run stopped after the file was renamed into place and before the marker was stored) has
// its marker put back, so that the next opening shows that painting instead of the line art
// and never saves the line art over it. Returns the number of markers put back.
int restore_progress_markers(host::SettingsStore& settings, const host::DataFolder& data);

} // namespace app
