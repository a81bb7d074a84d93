/*
 * Keeps one scratch folder for the whole process, made under a lock on the first request and
 * deleted by the static object's destructor.
 */
#include "host/scratch_folder.h"

#include "host/log.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace host {
namespace {

class Scratch {
public:
    ~Scratch() {
        if (m_folder) {
            std::error_code ec;
            std::filesystem::remove_all(m_folder->root(), ec);
        }
    }

    DataFolder* folder() {
        std::lock_guard lock(m_mutex);
        if (!m_folder && !m_failed) {
            make();
        }
        // The folder stays owned here, so callers must not delete the pointer or use it once
        // static objects are destroyed.
        return m_folder.get();
    }

private:
    void make() {
        std::filesystem::path base;
        // An unset, empty or relative value falls through to the temporary folder.
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
            base = runtime;
        } else {
            std::error_code ec;
            base = std::filesystem::temp_directory_path(ec);
        }
        // mkdtemp makes the folder for the user alone, under a name no one else has.
        std::string pattern = (base / "vintaro-scratch-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            // Failure is remembered: later calls return null without trying or logging again.
            m_failed = true;
            log_line("scratch: cannot make a folder in " + base.string());
            return;
        }
        // mkdtemp has replaced the X's in place, so `pattern` now holds the real path.
        m_folder = std::make_unique<DataFolder>(pattern);
    }

    std::mutex m_mutex;
    std::unique_ptr<DataFolder> m_folder;
    bool m_failed = false;
};

Scratch g_scratch;

} // namespace

DataFolder* scratch_folder() {
    return g_scratch.folder();
}

} // namespace host
