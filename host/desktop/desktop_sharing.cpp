#include "host/desktop/desktop_sharing.h"

#include "host/desktop/dbus_bus.h"
#include "host/fd_writes.h"
#include "host/log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <libportal/portal.h>
#include <optional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace host {
namespace {

constexpr const char* k_portal_name = "org.freedesktop.portal.Desktop";
constexpr const char* k_file_manager_name = "org.freedesktop.FileManager1";
constexpr int k_most_numbered_names = 100000;
// Gallery saves are named "ColoringPage.png", "ColoringPage-2.png" ... in their album.
constexpr std::string_view k_saved_stem = "ColoringPage";

// Unset and empty read alike, so callers choose their defaults with one empty() test.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::filesystem::path home_folder() {
    const std::string home = env("HOME");
    return home.empty() ? std::filesystem::path("/") : std::filesystem::path(home);
}

// The application with this desktop file id as the desktop's registry knows it (the XDG
// application folders in their order, ids of files in subfolders, entries hidden or whose
// program is missing left out); null when there is none.
GDesktopAppInfo* app_of_desktop_id(const std::string& desktop_id) {
    GDesktopAppInfo* info = g_desktop_app_info_new(desktop_id.c_str());
    if (!info) {
        return nullptr;
    }
    // The lookup by id goes on to a later folder when the first file is hidden, but a hidden
    // entry stands for an application the user removed: it hides the later ones too. The
    // registry's list of every application knows that.
    bool listed = false;
    GList* apps = g_app_info_get_all();
    for (GList* a = apps; a && !listed; a = a->next) {
        listed = g_strcmp0(g_app_info_get_id(G_APP_INFO(a->data)), desktop_id.c_str()) == 0;
    }
    g_list_free_full(apps, g_object_unref);
    if (!listed) {
        g_object_unref(info);
        return nullptr;
    }
    return info;
}

// The whole picture, synced before it is given its name.
bool write_synced(int fd, const std::vector<char>& bytes) {
    return write_all(fd, std::string_view(bytes.data(), bytes.size())) && fsync(fd) == 0;
}

std::string numbered_name(std::string_view stem, std::string_view extension, int number) {
    std::string name(stem);
    // The first name has no number: "ColoringPage.png", then "ColoringPage-2.png".
    if (number > 1) {
        name += "-" + std::to_string(number);
    }
    name += extension;
    return name;
}

} // namespace

// The portal's thread: its own main context, the session bus and the portal when one runs.
struct DesktopSharing::Portal {
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    XdpPortal* portal = nullptr; // null when no portal answers on the session bus
    std::thread thread;
    Post post;

    explicit Portal(Post to_main) : post(std::move(to_main)) {
        // The context exists before the thread does, so a request made right after construction
        // can be queued while run() is still asking the bus.
        context = g_main_context_new();
        loop = g_main_loop_new(context, FALSE);
        thread = std::thread([this] { run(); });
    }
    Portal(const Portal&) = delete;
    Portal& operator=(const Portal&) = delete;
    ~Portal() {
        // The quit runs as a callback inside the loop. Called directly before g_main_loop_run()
        // had begun, it would be lost, because that call marks the loop as running.
        g_main_context_invoke(
            context,
            [](gpointer data) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(data));
                return G_SOURCE_REMOVE;
            },
            loop);
        // The thread uses the loop and the context until it ends, so they are released after the
        // join.
        thread.join();
        g_main_loop_unref(loop);
        g_main_context_unref(context);
    }

    void run() {
        // GLib delivers asynchronous replies to the context that is the thread's default when the
        // call is made; this brings the portal's replies to this loop.
        g_main_context_push_thread_default(context);
        if (portal_running()) {
            // Set here and read in callbacks on this same thread, so it needs no lock.
            portal = xdp_portal_new();
        } else {
            log_line("share: no desktop portal; the app lists the applications itself");
        }
        g_main_loop_run(loop);
        if (portal) {
            g_object_unref(portal);
        }
        g_main_context_pop_thread_default(context);
    }

    // Whether the portal service has an owner on the session bus or can be started there.
    static bool portal_running() {
        GError* error = nullptr;
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (!bus) {
            g_clear_error(&error);
            return false;
        }
        bool found = false;
        // A running portal settles it with the first question. The list of names the bus can start
        // is fetched only when that says no or fails, and each call waits two seconds at most.
        for (const char* method : {"NameHasOwner", "ListActivatableNames"}) {
            const bool owner = std::strcmp(method, "NameHasOwner") == 0;
            GVariant* reply = g_dbus_connection_call_sync(
                bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                method, owner ? g_variant_new("(s)", k_portal_name) : nullptr, nullptr,
                G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
            if (!reply) {
                g_clear_error(&error);
                continue;
            }
            if (owner) {
                gboolean has = FALSE;
                g_variant_get(reply, "(b)", &has);
                found = has != FALSE;
            } else {
                GVariantIter* names = nullptr;
                g_variant_get(reply, "(as)", &names);
                const char* name = nullptr;
                // "&s" lends the name from the reply's own memory, so it is compared here and not
                // kept.
                while (g_variant_iter_next(names, "&s", &name)) {
                    found = found || std::strcmp(name, k_portal_name) == 0;
                }
                g_variant_iter_free(names);
            }
            g_variant_unref(reply);
            if (found) {
                break;
            }
        }
        g_object_unref(bus);
        return found;
    }

    // Travels through the C callbacks as a plain pointer and is deleted by the last one to use it:
    // the first callback when there is no portal, else the one that finishes the call.
    struct Request {
        Portal* self;
        std::string uri;
        std::function<void()> unavailable;
    };

    // Shows a file in the file manager on this thread, where waiting for it costs the app
    // nothing: the session's file manager service shows the file chosen in its folder; without
    // one, the folder opens in the application that opens folders.
    void show_in_folder(std::string file_uri, std::string folder_uri) {
        auto* request =
            new std::pair<std::string, std::string>(std::move(file_uri), std::move(folder_uri));
        g_main_context_invoke(
            context,
            [](gpointer data) -> gboolean {
                std::unique_ptr<std::pair<std::string, std::string>> r(
                    static_cast<std::pair<std::string, std::string>*>(data));
                if (show_in_file_manager(r->first)) {
                    return G_SOURCE_REMOVE;
                }
                GError* error = nullptr;
                if (!g_app_info_launch_default_for_uri(r->second.c_str(), nullptr, &error)) {
                    log_warning(std::string("share: the folder did not open: ") +
                                (error ? error->message : "no reason given"));
                    g_clear_error(&error);
                }
                return G_SOURCE_REMOVE;
            },
            request);
    }

    // The file manager service's ShowItems; false when there is no service or it failed.
    static bool show_in_file_manager(const std::string& file_uri) {
        auto bus = connect_bus(Bus::Session);
        if (!bus) {
            return false;
        }
        const gchar* uris[] = {file_uri.c_str(), nullptr};
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_sync(
            bus->get(), k_file_manager_name, "/org/freedesktop/FileManager1", k_file_manager_name,
            "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000,
            nullptr, &error);
        if (!reply) {
            log_warning(std::string("share: no file manager showed the file: ") +
                        (error ? error->message : "no reason given"));
            g_clear_error(&error);
            return false;
        }
        g_variant_unref(reply);
        return true;
    }

    // Asks the portal to offer the file; tells the app when there is no portal or it fails
    // (a user who cancels the chooser has answered, so nothing follows that).
    void open(std::string uri, std::function<void()> unavailable) {
        auto* request = new Request{this, std::move(uri), std::move(unavailable)};
        g_main_context_invoke(
            context,
            [](gpointer data) -> gboolean {
                auto* r = static_cast<Request*>(data);
                if (!r->self->portal) {
                    r->self->post(std::move(r->unavailable));
                    delete r;
                    return G_SOURCE_REMOVE;
                }
                xdp_portal_open_uri(
                    r->self->portal, nullptr, r->uri.c_str(), XDP_OPEN_URI_FLAG_ASK, nullptr,
                    [](GObject* source, GAsyncResult* result, gpointer user) {
                        auto* req = static_cast<Request*>(user);
                        GError* error = nullptr;
                        if (!xdp_portal_open_uri_finish(XDP_PORTAL(source), result, &error)) {
                            const bool cancelled =
                                g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
                            log_warning(std::string("share: the portal did not open the file: ") +
                                        (error ? error->message : "no reason given"));
                            if (!cancelled) {
                                req->self->post(std::move(req->unavailable));
                            }
                            g_clear_error(&error);
                        }
                        delete req;
                    },
                    r);
                return G_SOURCE_REMOVE;
            },
            request);
    }
};

DesktopSharing::DesktopSharing(Post post) : m_post(std::move(post)) {}

DesktopSharing::~DesktopSharing() = default;

void DesktopSharing::share(const std::string& file_path, const std::string& text,
                           const std::string& target_app, std::function<void()> unavailable) {
    // The portal and the file openers take a file, not a message: the text stays in the log.
    log_line("share: " + file_path + " (" + text + ")");
    if (!target_app.empty()) {
        if (valid_app_id(target_app) && open_with(target_app, file_path)) {
            return;
        }
        log_line("share: " + target_app + " is not installed; offering every application");
    }
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(file_path.c_str(), nullptr, &error);
    if (!uri) {
        log_warning(std::string("share: ") + (error ? error->message : "not a file path"));
        g_clear_error(&error);
        return;
    }
    if (!m_portal) {
        m_portal = std::make_unique<Portal>(m_post);
    }
    m_portal->open(uri, std::move(unavailable));
    g_free(uri);
}

std::vector<ShareTarget> DesktopSharing::targets(const std::string& file_path) {
    (void)file_path; // every file shared is a PNG picture
    std::vector<ShareTarget> found;
    GList* apps = g_app_info_get_all_for_type("image/png");
    for (GList* a = apps; a; a = a->next) {
        auto* app = G_APP_INFO(a->data);
        const char* id = g_app_info_get_id(app);
        const char* name = g_app_info_get_display_name(app);
        // Without an id, open_with() could not find the application again; entries that ask not to
        // be shown are left out too.
        if (id && name && g_app_info_should_show(app)) {
            found.push_back({id, name});
        }
    }
    g_list_free_full(apps, g_object_unref);
    return found;
}

bool DesktopSharing::open_with(const std::string& target_id, const std::string& file_path) {
    // A package identifier names "<id>.desktop"; an id from targets() is a desktop file id.
    GDesktopAppInfo* info =
        valid_app_id(target_id) ? app_of_desktop_id(target_id + ".desktop") : nullptr;
    if (!info && target_id.size() > 8 && target_id.ends_with(".desktop") &&
        target_id.find('/') == std::string::npos) {
        info = app_of_desktop_id(target_id);
    }
    if (!info) {
        log_warning("share: no application " + target_id);
        return false;
    }
    GFile* file = g_file_new_for_path(file_path.c_str());
    GList files{file, nullptr, nullptr};
    GError* error = nullptr;
    const bool launched = g_app_info_launch(G_APP_INFO(info), &files, nullptr, &error) != FALSE;
    if (!launched) {
        log_warning("share: " + target_id +
                    " did not start: " + (error ? error->message : "no reason given"));
        g_clear_error(&error);
    }
    g_object_unref(file);
    g_object_unref(info);
    return launched;
}

void DesktopSharing::show_in_folder(const std::string& file_path) {
    GError* error = nullptr;
    gchar* file_uri = g_filename_to_uri(file_path.c_str(), nullptr, &error);
    const std::string folder = std::filesystem::path(file_path).parent_path().string();
    gchar* folder_uri = file_uri ? g_filename_to_uri(folder.c_str(), nullptr, &error) : nullptr;
    if (!file_uri || !folder_uri) {
        log_warning(std::string("share: ") + (error ? error->message : "not a file path"));
        g_clear_error(&error);
        g_free(file_uri);
        return;
    }
    if (!m_portal) {
        m_portal = std::make_unique<Portal>(m_post);
    }
    m_portal->show_in_folder(file_uri, folder_uri);
    g_free(file_uri);
    g_free(folder_uri);
}

void DesktopSharing::save_image(const std::string& file_path, const std::string& album,
                                std::function<void(bool ok, const std::string& message)> done) {
    auto saved = save_numbered_copy(file_path, pictures_folder() / album, k_saved_stem, ".png");
    if (done) {
        done(static_cast<bool>(saved), saved ? saved->string() : saved.error());
    }
}

void DesktopSharing::clean_album(const std::string& album) {
    (void)remove_gallery_leftovers(pictures_folder() / album, k_saved_stem);
}

bool DesktopSharing::is_installed(const std::string& package) {
    return valid_app_id(package) && desktop_file_of(package).has_value();
}

bool valid_app_id(std::string_view id) {
    // The id becomes a file name, so it may hold no slash and may not start with a dot;
    // "../viewer" fails on its first character.
    if (id.empty() || id.front() == '.' || id.size() > 255) {
        return false;
    }
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> desktop_file_of(std::string_view id) {
    if (!valid_app_id(id)) {
        return std::nullopt;
    }
    GDesktopAppInfo* info = app_of_desktop_id(std::string(id) + ".desktop");
    if (!info) {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> found;
    if (const char* file = g_desktop_app_info_get_filename(info)) {
        found = file;
    }
    g_object_unref(info);
    return found;
}

std::filesystem::path pictures_folder() {
    // The user may have moved the folder since the last save; the file is read again.
    g_reload_user_special_dirs_cache();
    const char* configured = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    const std::filesystem::path found = configured ? configured : "";
    // A pictures folder that is unset, or set to the home folder itself (the user-dirs tools
    // do that when nothing is configured), is taken as none: saves go to ~/Pictures.
    if (found.empty() || found.lexically_normal() == home_folder().lexically_normal() ||
        found.lexically_normal() == (home_folder() / "").lexically_normal()) {
        return home_folder() / "Pictures";
    }
    return found;
}

namespace {

// Temporary names of gallery saves: ".<stem>.vintaro-part-<random>".
constexpr std::string_view k_part_marker = ".vintaro-part-";

// "." + stem + tail, built by appending (which the compiler's overlap check follows).
std::string hidden_name(std::string_view stem, std::string_view tail) {
    std::string name(1, '.');
    name.append(stem);
    name.append(tail);
    return name;
}

// A temporary's name as earlier versions of the app gave it: ".<stem>-<pid>.part".
bool old_part_name(std::string_view name, std::string_view stem) {
    const std::string prefix = hidden_name(stem, "-");
    if (!name.starts_with(prefix) || !name.ends_with(".part")) {
        return false;
    }
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 5);
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool part_name(std::string_view name, std::string_view stem) {
    return name.starts_with(hidden_name(stem, k_part_marker)) || old_part_name(name, stem);
}

std::string random_suffix() {
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    char text[32];
    std::snprintf(text, sizeof text, "%08x%08x%04x", device(), device(),
                  counter.fetch_add(1) & 0xffffu);
    return text;
}

// Creates a new temporary in `folder` exclusively and locks it; -1 (errno set) when none can
// be made.
int create_part(const std::filesystem::path& folder, std::string_view stem,
                std::filesystem::path& made) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = folder / (hidden_name(stem, k_part_marker) + random_suffix());
        const int fd =
            open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return -1;
        }
        // The lock tells a cleaner in another process that this save is running.
        while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        // A cleaner may have removed the name between its creation and the lock.
        struct stat info {};
        if (fstat(fd, &info) == 0 && info.st_nlink > 0) {
            return fd;
        }
        close(fd);
    }
    errno = EEXIST;
    return -1;
}

void sync_folder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)fsync(fd);
        close(fd);
    }
}

} // namespace

int remove_gallery_leftovers(const std::filesystem::path& folder, std::string_view stem) {
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const auto path = it->path();
        if (!part_name(path.filename().string(), stem)) {
            continue;
        }
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
            continue;
        }
        if (S_ISREG(info.st_mode)) {
            // A save that is still running holds its temporary locked.
            const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) {
                continue;
            }
            const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
            const bool gone = free && unlink(path.c_str()) == 0;
            close(fd);
            removed += gone ? 1 : 0;
        } else if (unlink(path.c_str()) == 0) {
            // A link or other entry under a temporary's name: only the name goes.
            ++removed;
        }
    }
    if (removed > 0) {
        log_warning("share: removed " + std::to_string(removed) + " unfinished saves in " +
                    folder.string());
    }
    return removed;
}

namespace {

// The bytes of a whole file; nothing where it cannot be opened.
std::optional<std::vector<char>> read_whole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<char>((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
}

} // namespace

Result<std::filesystem::path> save_numbered_copy(const std::filesystem::path& file,
                                                 const std::filesystem::path& folder,
                                                 std::string_view stem, std::string_view extension,
                                                 const GallerySaveHook& stop_hook) {
    const std::optional<std::vector<char>> contents = read_whole(file);
    if (!contents) {
        return fail("cannot read " + file.string());
    }
    const std::vector<char>& bytes = *contents;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return fail("cannot make " + folder.string() + ": " + error.message());
    }
    (void)remove_gallery_leftovers(folder, stem);
    // Written whole first, then given its name with link(), which fails rather than replace
    // a file that has the name. An unnamed file leaves nothing behind when the app is killed;
    // a temporary name is the fallback where the file system or /proc does not allow one.
    for (const bool unnamed : {true, false}) {
        if (unnamed && stop_hook && !stop_hook(GallerySaveStep::UnnamedFile)) {
            continue;
        }
        std::filesystem::path temporary;
        const int fd = unnamed ? open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644)
                               : create_part(folder, stem, temporary);
        if (fd < 0) {
            if (unnamed) {
                continue;
            }
            return fail("cannot write in " + folder.string() + ": " + std::strerror(errno));
        }
        // The file given up: its temporary name gone, if it had one, and closed.
        const auto let_go = [&] {
            if (!unnamed) {
                unlink(temporary.c_str());
            }
            close(fd);
        };
        const bool written = write_synced(fd, bytes);
        const int write_errno = errno;
        if (!written) {
            let_go();
            return fail("cannot write in " + folder.string() + ": " + std::strerror(write_errno));
        }
        const std::string fd_path = "/proc/self/fd/" + std::to_string(fd);
        bool all_taken = true;
        for (int number = 1; number <= k_most_numbered_names; ++number) {
            const auto target = folder / numbered_name(stem, extension, number);
            const int linked = unnamed ? linkat(AT_FDCWD, fd_path.c_str(), AT_FDCWD, target.c_str(),
                                                AT_SYMLINK_FOLLOW)
                                       : link(temporary.c_str(), target.c_str());
            if (linked == 0) {
                if (stop_hook && !stop_hook(GallerySaveStep::Named)) {
                    close(fd);
                    return target;
                }
                let_go();
                sync_folder(folder);
                return target;
            }
            if (errno == EEXIST) {
                continue;
            }
            const int link_errno = errno;
            let_go();
            if (unnamed && number == 1) {
                all_taken = false;
                break; // no link to an unnamed file here: try a temporary name
            }
            return fail("cannot name " + target.string() + ": " + std::strerror(link_errno));
        }
        if (all_taken) {
            let_go();
            return fail("every name in " + folder.string() + " is taken");
        }
    }
    return fail("cannot write in " + folder.string());
}

} // namespace host
