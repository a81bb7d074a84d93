/*
 * Fills the rows set by the scene with the apps it is offered, and turns a tap on a row back into
 * an app through the number in the row's name. The file path and the ids kept by `offer` are what
 * a later tap works from, so a click must follow an offer. The object also links itself to the
 * communication hub while it exists.
 */
#include "finishing/share_chooser.h"

#include "host/log.h"
#include "host/platform.h"
#include "host/renderers.h"
#include "host/world.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace app {
namespace {

constexpr std::string_view k_row_prefix = "ShareApp-";

} // namespace

void ShareChooser::on_created() {
    if (Communication::_instanca) {
        Communication::_instanca->shareChooser = this;
    }
}

void ShareChooser::on_destroyed() {
    // The link is cleared only while it still points here, so a chooser registered since then
    // keeps its place.
    if (Communication::_instanca && Communication::_instanca->shareChooser == this) {
        Communication::_instanca->shareChooser = nullptr;
    }
}

void ShareChooser::offer(const std::string& file_path,
                         const std::vector<host::ShareTarget>& targets) {
    m_file = file_path;
    std::vector<host::ShareTarget> sorted = targets;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    m_ids.clear();
    // Ids are stored in row order, even for a null row, so that a row's number is also its index
    // in `m_ids`. With 3 apps and 5 rows, rows 0 to 2 show and rows 3 and 4 are hidden.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool used = i < sorted.size();
        if (rows[i]) {
            rows[i]->set_active(used);
        }
        if (used) {
            m_ids.push_back(sorted[i].id);
            if (i < names.size() && names[i]) {
                names[i]->text = sorted[i].name;
            }
        }
    }
    if (sorted.size() > rows.size()) {
        host::log_line("share: " + std::to_string(sorted.size() - rows.size()) +
                       " more apps open pictures than the chooser lists");
    }
    if (noApps) {
        noApps->set_active(sorted.empty());
    }
    node().set_active(true);
}

void ShareChooser::close() {
    node().set_active(false);
}

bool ShareChooser::open() const {
    return node().active_self();
}

void ShareChooser::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    if (boxName.rfind(k_row_prefix, 0) == 0) {
        std::size_t i = 0;
        const char* first = boxName.data() + k_row_prefix.size();
        const char* last = boxName.data() + boxName.size();
        // "ShareApp-2" gives i = 2, the third app by name. A name without a number, or a number
        // with no id behind it, does nothing and leaves the panel open.
        if (std::from_chars(first, last, i).ec == std::errc{} && i < m_ids.size()) {
            auto* sheet = world().platform().share_sheet;
            if (!sheet || !sheet->open_with(m_ids[i], m_file)) {
                host::log_line("share: " + m_ids[i] + " did not start");
            }
            close();
        }
        return;
    }
    if (boxName == "ShowInFolderButton") {
        if (auto* sheet = world().platform().share_sheet) {
            sheet->show_in_folder(m_file);
        }
        close();
        return;
    }
    // Cancel, or a tap beside the panel.
    if (boxName == "CancelShareButton" || boxName == "ChooserBackdrop") {
        close();
    }
}

} // namespace app
