#pragma once

// Sharing and saving on a Linux desktop.
//
// - The share sheet is the desktop portal's "open with" chooser where a portal runs on the
//   session bus (its OpenURI call with the ask option); otherwise the app is told to show its
//   own chooser of the installed applications that open PNG images (the desktop's
//   application registry). A target app by package identifier is the application whose
//   desktop file is named after it ("com.example.app.desktop").
// - Showing a file in the folder asks the session's file manager service (FileManager1's
//   ShowItems) and, without one, opens the folder in the application that opens folders.
// - Saving to the gallery copies the image into the user's pictures folder / album, under a
//   numbered name when the name is taken: an earlier save is never replaced.
//
// Programs are started without a shell, the file path as one argument. Portal calls run on a
// thread of their own, started with the first share; their answers reach the app on the main
// thread through `post`.

#include "host/platform.h"
#include "host/result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class DesktopSharing : public ShareSheet, public Gallery, public InstalledApps {
public:
    using Post = std::function<void(std::function<void()>)>;
    // `post` runs a task on the main thread; it may be called from any thread.
    explicit DesktopSharing(Post post);
    DesktopSharing(const DesktopSharing&) = delete;
    DesktopSharing& operator=(const DesktopSharing&) = delete;
    ~DesktopSharing() override;

    void share(const std::string& file_path, const std::string& text, const std::string& target_app,
               std::function<void()> unavailable) override;
    std::vector<ShareTarget> targets(const std::string& file_path) override;
    bool open_with(const std::string& target_id, const std::string& file_path) override;
    void show_in_folder(const std::string& file_path) override;
    void save_image(const std::string& file_path, const std::string& album,
                    std::function<void(bool ok, const std::string& message)> done) override;
    void clean_album(const std::string& album) override;
    bool is_installed(const std::string& package) override;

private:
    struct Portal;
    std::unique_ptr<Portal> m_portal;
    Post m_post;
};

// A package identifier that can name a desktop file: letters, digits, '.', '_' and '-', not
// starting with a dot.
[[nodiscard]] bool valid_app_id(std::string_view id);
// The desktop file of an application id in the XDG application folders (XDG_DATA_HOME, then
// XDG_DATA_DIRS), skipping files marked hidden; none when it is not installed.
[[nodiscard]] std::optional<std::filesystem::path> desktop_file_of(std::string_view id);
// The user's pictures folder: XDG_PICTURES_DIR from the user-dirs file; ~/Pictures when that
// is unset or names the home folder itself.
[[nodiscard]] std::filesystem::path pictures_folder();
// The steps of a gallery save at which a test can stop it, as if the app had been killed there.
enum class GallerySaveStep {
    // Before the copy is made as an unnamed file; stopping here makes the save use a
    // temporary name instead, as on a file system without unnamed files.
    UnnamedFile,
    // The copy has its final name; a temporary name, when one was used, is still there.
    Named,
};
// Returns false to stop the save at that step.
using GallerySaveHook = std::function<bool(GallerySaveStep)>;

// Copies `file` into `folder` (made when missing) as `stem` + `extension`, or with "-2", "-3"
// ... after the stem when that name is taken; never replaces a file. The copy appears whole
// or not at all: it is written as an unnamed file and linked to its name once whole, or, where
// the file system has no unnamed files, under a fresh temporary name made exclusively (never
// an existing file or a link), locked while the save runs. Temporaries that earlier saves left
// in the folder (the app was killed) are removed first.
[[nodiscard]] Result<std::filesystem::path>
save_numbered_copy(const std::filesystem::path& file, const std::filesystem::path& folder,
                   std::string_view stem, std::string_view extension,
                   const GallerySaveHook& stop_hook = {});

// Removes the temporaries of saves under `stem` that ended before they were finished; a save
// still running (its temporary locked) is left alone. Returns how many were removed. A
// temporary that had become a second name of a saved picture loses only that name.
int remove_gallery_leftovers(const std::filesystem::path& folder, std::string_view stem);

} // namespace host
