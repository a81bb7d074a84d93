#pragma once

// Fills made since the last save survive a run that is killed (SIGKILL, power loss): the undo
// history already holds a snapshot of every fill, written in the background as it is made,
// one file per step. A small owner file names the picture the history belongs to and the
// step its saved progress shows; it is written when a history starts (step 0), with each save
// of that picture's progress, and when an undo goes back past the saved step (the steps after
// it are then made anew). At the next start, a snapshot of a later step than the saved one
// holds fills that were never saved, and the newest one becomes the picture's progress, as a
// pause would have saved it.

#include <cstdint>
#include <vector>

namespace host {
class DataFolder;
class SettingsStore;
} // namespace host

namespace app::unsaved_fills {

// The file that names the picture of the undo history.
inline constexpr const char* k_owner_path = "/UndoOwner";

// Records that the undo history belongs to picture `n` and that step `saved` is on the disk
// as its progress (0 when a history starts, before its first snapshot is given to the writer).
void mark_history(host::DataFolder& data, int n, int saved);
// The owner file's bytes for picture `n` and step `saved`.
std::vector<std::uint8_t> owner_bytes(int n, int saved);

// Run at start: makes the newest snapshot picture n's progress when its step is later than the
// saved one. Returns the picture recovered, or -1.
int recover(host::DataFolder& data, host::SettingsStore& settings);

} // namespace app::unsaved_fills
