#pragma once

// Everything the app keeps between runs, in one place: the path of every file in the data
// folder, every settings key, the stored form of a colour, markers, and the rule that picks
// the instance number of a new work. n is a picture number, k an instance number, both
// written in decimal without padding.

#include "host/color.h"

#include <optional>
#include <string>
#include <string_view>

namespace host {
class DataFolder;
class SettingsStore;
} // namespace host

namespace app::work_storage {

// ---- files in the data folder (paths as the app forms them, from the folder's root)
std::string progress_folder();                       // "/Progress"
std::string progress_path(int n);                    // "/Progress/Photo<n>.png"
std::string original_folder();                       // "/Original"
std::string original_path(int n);                    // "/Original/Photo<n>.png"
std::string undo_folder();                           // "/Undo"
std::string undo_path(int k);                        // "/Undo/Photo<k>.png"
std::string finished_for_loading_root();             // "/FinishedForLoading"
std::string finished_for_loading_folder(int n);      // "/FinishedForLoading/<n>"
std::string finished_for_loading_path(int n, int k); // "/FinishedForLoading/<n>/Photo<k>.png"
std::string finished_root();                         // "/Finished"
std::string finished_folder(int n);                  // "/Finished/<n>"
std::string finished_path(int n, int k);             // "/Finished/<n>/Photo<k>.png"
std::string sharing_folder();                        // "/ImagesForSharing"
std::string sharing_path(int s);                     // "/ImagesForSharing/<s>.png"

// The lowest k >= 0 whose file does not exist yet in a work folder of picture n.
int next_finished_for_loading_instance(const host::DataFolder& data, int n);
int next_finished_instance(const host::DataFolder& data, int n);
// The lowest k >= 0 free in both work folders of picture n: a work and its copy for loading
// are one unit and share their k, so a new unit never takes the place of either half of
// another.
int next_work_instance(const host::DataFolder& data, int n);

// At start: a work copy for loading without its work (the run stopped, or the user went back,
// between finishing the picture and storing the work with its effect) is set aside, so that
// it never stands for another work of the same k. Returns how many were set aside.
int set_aside_lone_loading_copies(host::DataFolder& data);
// At start: a work without its copy for loading (the copy was lost, or stored by a version
// that numbered the two folders apart) is set aside the same way, kept under another name
// beside where it was. Reopened for painting it would show some other picture, and finishing
// that would be stored over the work; and its copy cannot be made again truthfully, as the work
// holds its effect, and the picture's progress may have been painted on since. Returns how
// many were set aside.
int set_aside_lone_works(host::DataFolder& data);

// ---- keys of one picture
std::string progres_key(int n);        // "progres" + n, marker
std::string finished_tex_key(int n);   // "finishedTex" + n, marker
std::string saved_original_key(int n); // "SavedOriginal" + n, marker
std::string check_finish_key(int n);   // "CheckFinish" + n, marker
std::string being_colored_key(int n);  // "KljucDaJeSlikaPocetaDaSeBoji" + n, marker

// ---- colour memory of the paint screen
std::string recent_color_key(int i); // "recentColor" + i
inline constexpr std::string_view k_last_recent_color = "lastRecentColor";
std::string picked_color_key(int i); // "pickedColor" + i
inline constexpr std::string_view k_last_picked_color = "lastPickedColor";
std::string my_color_key(int i); // "myColor" + i

// ---- tutorial
std::string tutorial_step_key(int i); // "korak" + i, int 1 once step i is done
inline constexpr std::string_view k_show_tutorial = "showTutorial";

// ---- app-wide
inline constexpr std::string_view k_jezik = "jezik";
inline constexpr std::string_view k_default_language = "Engleski";
inline constexpr std::string_view k_music_on = "MusicON";
inline constexpr std::string_view k_first_time_in_game = "firstTimeInGame";
inline constexpr std::string_view k_check_memory = "CheckMemory";
inline constexpr std::string_view k_broj_sherova = "BrojSherova";
inline constexpr std::string_view k_izasao_rate = "IzasaoRate";
inline constexpr std::string_view k_image_num_for_share = "ImageNumForShare";
inline constexpr std::string_view k_index_final_share = "indexFinalShare";
inline constexpr int k_index_final_share_default = 5000;
inline constexpr std::string_view k_has_facebook = "HasFaceBook";
inline constexpr std::string_view k_has_twitter = "HasTwitter";
inline constexpr std::string_view k_has_instagram = "HasInstagram";
inline constexpr std::string_view k_has_vk = "HasVK";

// ---- value forms
// A marker key: only its presence counts. It is written with "sss" and cleared by deleting.
inline constexpr std::string_view k_marker = "sss";
void set_marker(host::SettingsStore& settings, std::string_view key);
bool has_marker(const host::SettingsStore& settings, std::string_view key);
void clear_marker(host::SettingsStore& settings, std::string_view key);

// A colour is stored as the Base64 text (standard alphabet, padded) of 17 bytes: a type code
// 0, then r, g, b and a as 32-bit IEEE floats, little-endian.
std::string encode_color(const host::Color& c);
// The colour of a stored text; (0, 0, 0, 0) when the text does not hold four floats.
host::Color decode_color(std::string_view text);
void write_color(host::SettingsStore& settings, std::string_view key, const host::Color& c);
// (0, 0, 0, 0) when the key is absent or its record is short.
host::Color read_color(const host::SettingsStore& settings, std::string_view key);
// The stored colour of a key; none when the key is absent, and none with one log line when
// what is stored does not decode to four finite values (a damaged or foreign value is
// ignored rather than painted).
std::optional<host::Color> read_stored_color(const host::SettingsStore& settings,
                                             std::string_view key);

} // namespace app::work_storage
