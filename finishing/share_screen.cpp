#include "finishing/share_screen.h"

#include "engine/engine_links.h"
#include "engine/work_storage.h"
#include "finishing/share_chooser.h"
#include "host/camera.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/scratch_folder.h"
#include "host/settings_store.h"
#include "host/texture.h"
#include "host/world.h"
#include "screens/rate_prompt.h"
#include "screens/screens_control.h"
#include "session/app_statics.h"
#include "session/usage_events_link.h"
#include "shell/communication.h"

#include <array>
#include <limits>
#include <memory>

namespace app {
namespace {

namespace ws = work_storage;

constexpr int k_first_share_number = 5000;
// The copies of works not stored made in the scratch folder by this process.
int g_scratch_copies = 0;

// The social apps' buttons among `Buttons`, with the flag that shows each.
struct SocialEntry {
    // Position in `Buttons`, checked against its size before use, so a scene with fewer buttons is
    // tolerated.
    std::size_t index;
    std::string_view installed_key;
};
constexpr std::array<SocialEntry, 3> k_social_entries{{
    {1, ws::k_has_facebook},
    {2, ws::k_has_twitter},
    {3, ws::k_has_instagram},
}};

// Runs a share action of the hub on the copy made for sharing; nothing without the hub.
template <void (Communication::*Action)(const std::string&)>
void through_hub(ShareScreen& s, const std::string&) {
    // The path is read at the click, so the action gets the copy of the latest showing.
    if (Communication* hub = Communication::_instanca) {
        (hub->*Action)(s.sharePath);
    }
}

void reload_main_scene(ShareScreen& s) {
    s.world().load_scene("main_scene");
}

// Tried in this order; the first that matches acts.
const std::array<ClickRule<ShareScreen>, 10> k_rules{{
    {"BackButton", NameMatch::Equals,
     [](ShareScreen& s, const std::string&) {
         if (s.screenControl) {
             s.screenControl->show(Screen::photo_effects);
         }
     }},
    // The main scene's start shows my works for a work reopened from there, else the library.
    {"HomeButton", NameMatch::Equals,
     [](ShareScreen& s, const std::string&) { reload_main_scene(s); }},
    {"FaceShareButton", NameMatch::Equals, through_hub<&Communication::FaceImageShare>},
    {"TwitterShareButton", NameMatch::Equals, through_hub<&Communication::TwitterImageShare>},
    {"VKShareButton", NameMatch::Equals, through_hub<&Communication::VKImageShare>},
    {"SaveShareButton", NameMatch::Equals, through_hub<&Communication::SaveImage>},
    {"InstagramButton", NameMatch::Equals, through_hub<&Communication::InstagramImageShare>},
    {"PinterestButton", NameMatch::Equals, through_hub<&Communication::PinterestImageShare>},
    {"DefaultShareButton", NameMatch::Equals, through_hub<&Communication::DefaultImageShare>},
    {"NextButton", NameMatch::Equals,
     [](ShareScreen& s, const std::string&) {
         // The flag is static and is set before the scene is loaded, so the choice outlives this
         // screen.
         usage_event("Klik: NextDugme");
         ScreensControlStatics::nextImage = true;
         reload_main_scene(s);
     }},
}};

} // namespace

void ShareScreen::shown() {
    if (chooser) {
        chooser->close();
        if (Communication::_instanca) {
            Communication::_instanca->shareChooser = chooser;
        }
    }
    if (world().data().read_only()) {
        // Nothing is made in a data folder that cannot be written (the start said so once).
    } else if (auto made = world().data().create_folder(ws::sharing_folder()); !made) {
        host::log_line("share screen: " + ws::sharing_folder() + " not made: " + made.error());
    }
    AddButtonsToArray();
    SetUpShareImage();
    if (count_share_showing(world().settings()) && dialogCon) {
        dialogCon->show(Dialog::rate);
    }
    if (host::Node* black = world().find("BlackScreen")) {
        black->set_active(false);
    }
    RefreshLayout(false);
    place_header();
}

void ShareScreen::place_header() {
    if (!HudCamera) {
        return;
    }
    // The offset returned here must be known before the next line, which sets the home button that
    // far in from the right edge.
    pomeraj = place_edge_decorations(world(), *HudCamera, *this, settingsButton);
    place_at_x(homeButton, screen_edges(world(), *HudCamera).right - pomeraj);
}

void ShareScreen::RefreshLayout(bool state) {
    if (lineDivider) {
        lineDivider->set_active(state);
    }
}

void ShareScreen::AddButtonsToArray() {
    // Sets the height for the whole row, hidden buttons included; `SetUpButtons` later spreads the
    // visible ones in x.
    for (host::Node* button : Buttons) {
        if (button) {
            button->set_world_position({0, k_row_y, 0});
        }
    }
    numberOfActiveButtons = 0;
    auto& settings = world().settings();
    for (const SocialEntry& entry : k_social_entries) {
        host::Node* button = entry.index < Buttons.size() ? Buttons[entry.index] : nullptr;
        // Only the presence of the key counts; its stored value is not read.
        const bool installed = settings.has(entry.installed_key);
        if (button) {
            button->set_active(installed);
        }
        if (installed) {
            ++numberOfActiveButtons;
        }
    }
    // The two targets that don't depend on an installed app. With two of the three social apps
    // installed, the expected count is 2 + 2 = 4.
    numberOfActiveButtons += 2;
    buttonsArray.clear();
    for (host::Node* button : Buttons) {
        if (button && button->active_self()) {
            buttonsArray.push_back(button);
        }
    }
    // The expected count comes from the settings, the array from the buttons that are really
    // active. An installed app without a button in the scene makes them differ; this is only
    // logged, and the row is spread by the array's size.
    if (static_cast<int>(buttonsArray.size()) != numberOfActiveButtons) {
        host::log_line("share screen: " + std::to_string(buttonsArray.size()) +
                       " target buttons shown, " + std::to_string(numberOfActiveButtons) +
                       " expected");
    }
    SetUpButtons();
}

void ShareScreen::SetUpButtons() {
    // An empty row must stop here, since the cell width is divided by the number of buttons.
    if (!HudCamera || buttonsArray.empty()) {
        return;
    }
    const ScreenEdges edges = screen_edges(world(), *HudCamera);
    float left = edges.left;
    float right = edges.right;
    // A square screen counts as tall and gets the inset too.
    if (world().screen_height() >= world().screen_width()) {
        left += k_row_inset;
        right -= k_row_inset;
    }
    // Each button stands in the middle of its cell. With edges at -2 and 2, no inset and 4
    // buttons, a cell is 1 wide and the buttons stand at -1.5, -0.5, 0.5 and 1.5, in the order of
    // `Buttons`.
    const float cell = (right - left) / static_cast<float>(buttonsArray.size());
    for (std::size_t i = 0; i < buttonsArray.size(); ++i) {
        place_at_x(buttonsArray[i], left + cell / 2 + cell * static_cast<float>(i));
    }
}

void ShareScreen::SetUpShareImage() {
    if (world().data().read_only()) {
        set_up_work_in_memory();
        return;
    }
    workInMemory.clear();
    auto& settings = world().settings();
    auto& data = world().data();
    const int n = ScreensControlStatics::textureNum;
    const int k = ScreensControlStatics::fromMyWorks
                      ? ScreensControlStatics::textureNumFromMyWorks
                      : settings.get_int(ws::k_image_num_for_share, 0);
    const std::string work = ws::finished_path(n, k);
    slikaZaPrikazPath = data.full_path(work).string();

    // A number whose copy is on disk already is passed over: the counter starts again when the
    // settings are lost while the copies stay, and an old copy must neither be shared as the
    // new work nor be written over (another app may still be reading it).
    int s = settings.get_int(ws::k_index_final_share, k_first_share_number) + 1;
    while (s < std::numeric_limits<int>::max() &&
           (data.exists(ws::sharing_path(s)) || data.holds_unusable_entry(ws::sharing_path(s)))) {
        ++s;
    }
    settings.set_int(ws::k_index_final_share, s);
    const std::string copy = ws::sharing_path(s);
    sharePath = data.full_path(copy).string();

    // A missing work leaves the picture shown before and makes no copy: every share and save
    // then finds no file and does nothing.
    if (!data.exists(work)) {
        host::log_line("share screen: no work at " + work);
        return;
    }
    // What is shared is always the work just stored.
    if (auto copied = data.copy_file(work, copy); !copied) {
        host::log_line("share screen: " + copy + " not made: " + copied.error());
    }
    auto bytes = data.read_file(work);
    if (!bytes) {
        host::log_line("share screen: " + work + " not read: " + bytes.error());
        return;
    }
    show_work(*bytes, work);
}

void ShareScreen::set_up_work_in_memory() {
    sharePath.clear();
    slikaZaPrikazPath.clear();
    if (workInMemory.empty()) {
        host::log_line("share screen: no work in memory to show");
        return;
    }
    // The copy that every share and save uses, outside the data folder; each showing has its
    // own name, so a program still reading an earlier one is never written under.
    if (host::DataFolder* scratch = host::scratch_folder()) {
        const std::string copy = ws::sharing_path(k_first_share_number + ++g_scratch_copies);
        if (auto written = scratch->write_file(copy, workInMemory); !written) {
            host::log_line("share screen: " + copy + " not made: " + written.error());
        } else {
            sharePath = scratch->full_path(copy).string();
            slikaZaPrikazPath = sharePath;
        }
    }
    show_work(workInMemory, "the work in memory");
}

void ShareScreen::show_work(const std::vector<std::uint8_t>& png, const std::string& what) {
    auto texture = std::make_shared<host::Texture2D>(k_work_side, k_work_side);
    if (!texture->load_png(png)) {
        host::log_line("share screen: " + what + " does not decode");
        return;
    }
    texture->apply();
    if (sharePlaneMat) {
        sharePlaneMat->texture = std::move(texture);
    }
}

void ShareScreen::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    dispatch_click(k_rules, *this, boxName);
}

void ShareScreen::back_action() {
    if (chooser && chooser->open()) {
        chooser->close();
        return;
    }
    if (screenControl) {
        screenControl->show(Screen::photo_effects);
    }
}

} // namespace app
