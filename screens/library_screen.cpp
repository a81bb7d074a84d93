/*
 * Lays the picture boxes out in two columns, puts a saved or built-in thumbnail in each and opens
 * a tapped picture for painting. SetUpPaintBoxes runs at the start and on resume, SetUpTextures at
 * each showing, so thumbnails follow newly saved work. StartPaintBox, which InspirationScreen
 * calls too, records the picture in ScreensControlStatics::textureNum; it then opens it through
 * open_chosen, or raises a dialog and leaves the opening to ContinueProgress or StartOver.
 * loadImage holds clicks back from an opening until the screen is next shown or hidden.
 */
#include "screens/library_screen.h"

#include "engine/saved_pictures.h"
#include "engine/work_storage.h"
#include "host/camera.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/settings_store.h"
#include "host/texture.h"
#include "host/world.h"
#include "screens/library_grid.h"
#include "screens/screen_edges.h"
#include "screens/screens_control.h"
#include "screens/scroll_view.h"
#include "session/usage_events_link.h"
#include "shell/communication.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <future>
#include <string_view>
#include <vector>

namespace app {
namespace {

namespace ws = work_storage;
namespace grid = library_grid;

// The first rule below repeats this text, and InspirationScreen builds names from it;
// StartPaintBox skips its 11 characters to reach the number, so the spellings must change
// together.
constexpr std::string_view k_box_prefix = "PaintsBoxes";
constexpr int k_open_sound = 4;
// Squared world distance the pointer may move between press and release of a tap.
constexpr float k_tap_reach_squared = 0.01f;

// The tabs are the list screens; a tab's number is its screen's index.
void show_tab(LibraryScreen& screen, Screen tab) {
    screen.SetActiveButton(index(tab));
    if (screen.screenControl) {
        screen.screenControl->show(tab);
    }
}

void open_dialog(LibraryScreen& screen, Dialog dialog) {
    if (!screen.dialogCon) {
        host::log_line("library: no dialog switcher for dialog " + std::to_string(index(dialog)));
        return;
    }
    screen.dialogCon->show(dialog);
}

// Tried in this order; the first that matches acts.
const std::array<ClickRule<LibraryScreen>, 7> k_rules{{
    {"PaintsBoxes", NameMatch::Contains,
     [](LibraryScreen& s, const std::string& name) { s.StartPaintBox(name); }},
    {"CrossPromoBox", NameMatch::Contains, [](LibraryScreen&, const std::string&) {}},
    {"BackButton", NameMatch::Equals,
     [](LibraryScreen& s, const std::string&) { open_dialog(s, Dialog::quit); }},
    {"SettingsButton", NameMatch::Equals,
     [](LibraryScreen& s, const std::string&) { open_dialog(s, Dialog::settings); }},
    {"LibraryButton", NameMatch::Equals,
     [](LibraryScreen& s, const std::string&) { show_tab(s, Screen::library); }},
    {"MyWorksButton", NameMatch::Equals,
     [](LibraryScreen& s, const std::string&) { show_tab(s, Screen::my_works); }},
    {"MoreGamesButton", NameMatch::Equals,
     [](LibraryScreen&, const std::string&) {
         if (Communication* hub = Communication::_instanca) {
             hub->MoreGames();
         }
     }},
}};

// The built-in preview of picture n; null when the resources have none.
std::shared_ptr<host::Texture2D> builtin_thumbnail(host::World& world, int n) {
    return world.resources().picture("LibraryImages/" + std::to_string(n));
}

} // namespace

host::Node* LibraryScreen::thumbnail_node(host::Node& box) {
    return box.child(2);
}

host::Vec3 LibraryScreen::pointer_world() const {
    // Without a camera, press and release both read as the origin, so the distance check in
    // click_allowed passes.
    if (!HudCamera) {
        return {};
    }
    return HudCamera->screen_to_world(world().input().pointer);
}

void LibraryScreen::on_started() {
    // on_paused lays the boxes out again on resume only while this is set and the screen is
    // active.
    pauza = true;
    SetUpPaintBoxes();
}

void LibraryScreen::on_paused(bool paused) {
    if (!paused && pauza && active()) {
        // FIXME: the cross-promotion labels are refreshed here once the services hub exists.
        SetUpPaintBoxes();
    }
}

void LibraryScreen::SetUpPaintBoxes() {
    // Boxes past the picture count are switched off here, and none is switched back on.
    for (std::size_t i = 0; i < boxElement.size(); ++i) {
        if (boxElement[i] && static_cast<int>(i) >= KonstanteZaMenjanje::brojSlika) {
            boxElement[i]->set_active(false);
        }
    }
    // FIXME: the cross-promotion boxes join the layout once the services hub keeps its list.
    startXPoz1 = grid::k_left_x;
    startXPoz2 = grid::k_right_x;
    startYPoz = grid::k_first_y;
    offsetY = 0;
    for (std::size_t k = 0; k < boxElement.size(); ++k) {
        if (!boxElement[k]) {
            continue;
        }
        // Two boxes share a row, and offsetY grows only after the right one: box 0 is at (-1.36,
        // -2.56), box 1 at (1.36, -2.56), box 2 at (-1.36, -5.24).
        const bool left = k % 2 == 0;
        boxElement[k]->local_position = {left ? startXPoz1 : startXPoz2, startYPoz - offsetY, -1};
        if (!left) {
            offsetY += grid::k_row_step;
        }
    }
    if (rectScroll) {
        // The view shows from the holder's top down to the top of the tab bar.
        rectScroll->limit = grid::scroll_limit(static_cast<int>(boxElement.size()),
                                               rectScroll->view_top - rectScroll->view_bottom);
    }
    // Sorting has to follow a fresh layout: it takes the positions just set as its slots, so on
    // boxes already sorted it would shuffle them again.
    SortBoxElements();
}

void LibraryScreen::SortBoxElements() {
    // The smallest of the three counts, so each index below is valid in both lists.
    const int count =
        std::min(CommunicationStatics::numOfImages,
                 static_cast<int>(
                     std::min(boxElement.size(), KonstanteZaMenjanje::imagesArrangeArray.size())));
    // The slots are copied before a box moves, since the second loop overwrites positions that
    // later boxes still need. With 3 as entry 0 of imagesArrangeArray and at least four boxes in
    // play, box 0 takes slot 3: right column, second row, (1.36, -5.24).
    boxPosition.assign(static_cast<std::size_t>(std::max(0, count)), {});
    for (int i = 0; i < count; ++i) {
        if (host::Node* box = boxElement[static_cast<std::size_t>(i)]) {
            boxPosition[static_cast<std::size_t>(i)] = box->local_position;
        }
    }
    for (int i = 0; i < count; ++i) {
        const int slot = KonstanteZaMenjanje::imagesArrangeArray[static_cast<std::size_t>(i)];
        host::Node* box = boxElement[static_cast<std::size_t>(i)];
        // A slot outside the range leaves its box where the plain layout put it.
        if (box && slot >= 0 && slot < count) {
            box->local_position = boxPosition[static_cast<std::size_t>(slot)];
        }
    }
}

void LibraryScreen::SetUpTextures() {
    auto& settings = world().settings();
    auto& data = world().data();
    // The files are read here, one after another; their decoding and shrinking, the bulk of
    // the work, run side by side and are all joined before anything is shown.
    struct Pending {
        std::size_t box;
        std::vector<std::uint8_t> bytes;
        std::string why;
        // Declared last, so destroyed first: the future of a std::async task waits for the task in
        // its destructor, before bytes and why, which the task uses, go away.
        std::future<std::shared_ptr<host::Texture2D>> thumb;
    };
    std::vector<Pending> pending;
    for (std::size_t i = 0; i < boxElement.size(); ++i) {
        const int n = static_cast<int>(i);
        // Both the marker and the file are needed; a box with only one of them shows the built-in
        // preview, without a warning.
        if (!ws::has_marker(settings, ws::progres_key(n)) || !data.exists(ws::progress_path(n))) {
            continue;
        }
        Pending p{i, {}, {}, {}};
        if (auto bytes = read_saved_picture_file(data, ws::progress_path(n), p.why)) {
            p.bytes = std::move(*bytes);
        }
        // Added even when the read failed, so that the loop after the decoding logs the reason.
        pending.push_back(std::move(p));
    }
    // Tasks start only once the list is complete: each holds a reference to its entry, which a
    // later push_back could move.
    for (Pending& p : pending) {
        if (!p.bytes.empty()) {
            p.thumb = std::async(std::launch::async, [&p] {
                return grid::shrink_to_thumbnail(decode_saved_picture_any_side(p.bytes, p.why));
            });
        }
    }
    std::vector<std::shared_ptr<host::Texture2D>> thumbs(boxElement.size());
    for (Pending& p : pending) {
        if (p.thumb.valid()) {
            // get() waits for the task, so its write to p.why is finished before the warning reads
            // it.
            thumbs[p.box] = p.thumb.get();
        }
        if (!thumbs[p.box]) {
            host::log_warning("library: " + ws::progress_path(static_cast<int>(p.box)) + " " +
                              p.why + ", showing the preview");
        }
    }
    for (std::size_t i = 0; i < boxElement.size(); ++i) {
        host::Node* box = boxElement[i];
        host::Node* thumb = box ? thumbnail_node(*box) : nullptr;
        auto* sprite = thumb ? thumb->get_component<host::SpriteRenderer>() : nullptr;
        if (!sprite) {
            host::log_line("library: box " + std::to_string(i) + " has no thumbnail sprite");
            continue;
        }
        std::shared_ptr<host::Texture2D> texture = std::move(thumbs[i]);
        if (texture) {
            // Textures are uploaded on the main thread.
            texture->apply();
        } else {
            // Covers both a box without saved work and one whose file could not be read or
            // decoded.
            texture = builtin_thumbnail(world(), static_cast<int>(i));
        }
        sprite->texture = std::move(texture);
    }
}

void LibraryScreen::SetActiveButton(int k) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (host::Node* marker = buttons[i] ? buttons[i]->child(1) : nullptr) {
            marker->set_active(static_cast<int>(i) == k);
        }
    }
}

void LibraryScreen::SetContentY(bool state) {
    if (state) {
        return;
    }
    if (sliderHolder) {
        sliderHolder->local_position.y = 5;
    }
    if (divider) {
        divider->local_position.y = 500;
    }
}

void LibraryScreen::shown() {
    loadImage = false;
    SetActiveButton(index(Screen::library));
    SetContentY(false);
    usage_event("Ekran: Library");
    if (rectScroll && rectScroll->content) {
        // verScrollPoz is static, so the scroll position kept by hidden() outlasts this screen
        // object.
        rectScroll->content->local_position = {0, CommunicationStatics::verScrollPoz, 0};
    }
    if (HudCamera) {
        place_edge_decorations(world(), *HudCamera, {}, settingsButton);
    }
    SetUpTextures();
}

void LibraryScreen::hidden() {
    loadImage = false;
    if (rectScroll && rectScroll->content) {
        CommunicationStatics::verScrollPoz = rectScroll->content->local_position.y;
    }
}

bool LibraryScreen::pointer_ignored() {
    return DialogsControlStatics::dialogActive;
}

void LibraryScreen::pressed() {
    startPos = pointer_world();
}

bool LibraryScreen::click_allowed() {
    endPos = pointer_world();
    const float dx = endPos.x - startPos.x;
    const float dy = endPos.y - startPos.y;
    // The limit is on the squared distance, so a tap may move less than 0.1 units: (0.06, 0.06)
    // gives 0.0072 and passes, (0.08, 0.08) gives 0.0128 and does not.
    return dx * dx + dy * dy < k_tap_reach_squared && !loadImage;
}

void LibraryScreen::back_action() {
    open_dialog(*this, Dialog::quit);
}

void LibraryScreen::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    dispatch_click(k_rules, *this, boxName);
}

void LibraryScreen::StartPaintBox(const std::string& name) {
    int n = 0;
    const char* first = name.data() + k_box_prefix.size();
    const char* last = name.data() + name.size();
    // "PaintsBoxes12" gives 12; text after the digits is ignored.
    if (std::from_chars(first, last, n).ec != std::errc{}) {
        host::log_line("library: no picture number in " + name);
        return;
    }
    // Set before the dialog opens, because ContinueProgress and StartOver are given no number and
    // open whatever is stored here.
    ScreensControlStatics::textureNum = n;
    if (ws::has_marker(world().settings(), ws::progres_key(n))) {
        open_dialog(*this, Dialog::continue_or_start_over);
        return;
    } // The library may open a picture for another screen before it was ever shown, and so before
    // it looked up the sound player.
    if (!soundCtrl) {
        soundCtrl = find_sound_player(world());
    }
    if (soundCtrl) {
        soundCtrl->PustiZvuk(k_open_sound);
    }
    open_chosen();
}

void LibraryScreen::ContinueProgress() {
    // Both flags are set before open_chosen, which clears them again when the opening call
    // returns.
    ScreensControlStatics::fromProgressDialog = true;
    ScreensControlStatics::continueProgress = true;
    open_chosen();
}

void LibraryScreen::StartOver() {
    ScreensControlStatics::fromProgressDialog = true;
    ScreensControlStatics::continueProgress = false;
    open_chosen();
}

void LibraryScreen::open_chosen() {
    loadImage = true;
    if (!screenControl) {
        host::log_line("library: no screen switcher to open picture " +
                       std::to_string(ScreensControlStatics::textureNum));
        return;
    }
    screenControl->OpenImageFromLibrary();
    // The dialog's answer is for this opening alone: a later opening in library mode (back
    // from the photo effects) shows the picture as it was last saved.
    ScreensControlStatics::fromProgressDialog = false;
    ScreensControlStatics::continueProgress = false;
}

} // namespace app
