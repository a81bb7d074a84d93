#include "screens/inspiration_screen.h"

#include "host/camera.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/texture.h"
#include "host/world.h"
#include "screens/library_grid.h"
#include "screens/library_screen.h"
#include "screens/screens_control.h"
#include "screens/scroll_view.h"
#include "session/app_statics.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <future>
#include <memory>

namespace app {
namespace {

namespace grid = library_grid;

// Squared world distance the pointer may move between press and release of a tap, so that
// dragging the list does not open a picture.
constexpr float k_tap_reach_squared = 0.01f;

void show_screen(InspirationScreen& s, Screen screen) {
    if (!s.screenControl) {
        host::log_line("inspiration: no screen switcher to show screen " +
                       std::to_string(index(screen)));
        return;
    }
    s.screenControl->show(screen);
}

// The tabs are the list screens; a tab's number is its screen's index.
void show_tab(InspirationScreen& s, Screen tab) {
    s.SetActiveButton(index(tab));
    show_screen(s, tab);
}

// Tried in this order; the first that matches acts.
const std::array<ClickRule<InspirationScreen>, 6> k_rules{{
    {InspirationScreen::k_box_prefix, NameMatch::Contains,
     [](InspirationScreen& s, const std::string& name) { s.StartPaintBox(name); }},
    {"BackButton", NameMatch::Equals,
     [](InspirationScreen& s, const std::string&) { show_screen(s, Screen::my_works); }},
    {"SettingsButton", NameMatch::Equals,
     [](InspirationScreen& s, const std::string&) {
         if (s.dialogCon) {
             s.dialogCon->show(Dialog::settings);
         }
     }},
    {"LibraryButton", NameMatch::Equals,
     [](InspirationScreen& s, const std::string&) { show_tab(s, Screen::library); }},
    {"MyWorksButton", NameMatch::Equals,
     [](InspirationScreen& s, const std::string&) { show_tab(s, Screen::my_works); }},
    {"InspirationButton", NameMatch::Equals,
     [](InspirationScreen& s, const std::string&) { show_tab(s, Screen::inspiration); }},
}};

// An example decoded from the bytes of its file; null when there are none or they do not decode.
std::shared_ptr<host::Texture2D> decode_example(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    auto texture = std::make_shared<host::Texture2D>(1, 1);
    if (!texture->load_png(bytes)) {
        return nullptr;
    }
    return texture;
}

} // namespace

void InspirationScreen::on_started() {
    SetUpPaintBoxes();
}

void InspirationScreen::SetUpPaintBoxes() {
    const auto& order = KonstanteZaMenjanje::imagesArrangeArray;
    for (std::size_t n = 0; n < boxElement.size(); ++n) {
        if (boxElement[n] && n < order.size()) {
            boxElement[n]->local_position = grid::slot_position(order[n]);
        }
    }
    if (rectScroll && sliderHolder) {
        // The view shows from the holder's top down to the top of the tab bar.
        rectScroll->limit =
            grid::scroll_limit(static_cast<int>(boxElement.size()),
                               sliderHolder->local_position.y - rectScroll->view_bottom);
    }
}

void InspirationScreen::load_examples() {
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    // The files are read here one after another; their decoding, the bulk of the work, runs
    // side by side and is joined before anything is shown.
    std::vector<std::vector<std::uint8_t>> files(boxElement.size());
    for (std::size_t n = 0; n < files.size(); ++n) {
        const std::string path = "Inspiration/" + std::to_string(n);
        if (auto bytes = world().resources().read(path)) {
            files[n] = std::move(*bytes);
        } else {
            host::log_line("inspiration: no example " + path + ": " + bytes.error());
        }
    }
    std::vector<std::future<std::shared_ptr<host::Texture2D>>> decoded;
    decoded.reserve(files.size());
    for (const std::vector<std::uint8_t>& bytes : files) {
        decoded.push_back(
            std::async(std::launch::async, [&bytes] { return decode_example(bytes); }));
    }
    for (std::size_t n = 0; n < decoded.size(); ++n) {
        std::shared_ptr<host::Texture2D> texture = decoded[n].get();
        host::Node* box = boxElement[n];
        host::Node* picture = box ? box->child(2) : nullptr;
        auto* sprite = picture ? picture->get_component<host::SpriteRenderer>() : nullptr;
        if (!sprite) {
            host::log_line("inspiration: box " + std::to_string(n) + " has no picture sprite");
            continue;
        }
        if (!texture) {
            if (!files[n].empty()) {
                host::log_line("inspiration: example " + std::to_string(n) + " does not decode");
            }
            continue;
        }
        // Textures are uploaded on the main thread.
        texture->apply();
        sprite->texture = std::move(texture);
    }
}

void InspirationScreen::SetActiveButton(int k) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (host::Node* marker = buttons[i] ? buttons[i]->child(1) : nullptr) {
            marker->set_active(static_cast<int>(i) == k);
        }
    }
}

void InspirationScreen::shown() {
    SetActiveButton(index(Screen::inspiration));
    if (HudCamera) {
        place_edge_decorations(world(), *HudCamera, *this, settingsButton);
    }
    load_examples();
}

host::Vec3 InspirationScreen::pointer_world() const {
    return HudCamera ? HudCamera->screen_to_world(world().input().pointer) : host::Vec3{};
}

bool InspirationScreen::pointer_ignored() {
    return DialogsControlStatics::dialogActive;
}

void InspirationScreen::pressed() {
    m_press_at = pointer_world();
}

bool InspirationScreen::click_allowed() {
    const host::Vec3 at = pointer_world();
    const float dx = at.x - m_press_at.x;
    const float dy = at.y - m_press_at.y;
    return dx * dx + dy * dy < k_tap_reach_squared;
}

void InspirationScreen::back_action() {
    // My works holds the inspiration tab, so that is where the way back leads (the panel is
    // itself the last screen remembered).
    show_screen(*this, Screen::my_works);
}

void InspirationScreen::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    dispatch_click(k_rules, *this, boxName);
}

void InspirationScreen::StartPaintBox(const std::string& name) {
    int n = 0;
    const char* first = name.data() + k_box_prefix.size();
    const char* last = name.data() + name.size();
    if (name.size() <= k_box_prefix.size() || std::from_chars(first, last, n).ec != std::errc{}) {
        host::log_line("inspiration: no picture number in " + name);
        return;
    }
    // The library is looked up when needed: it lives beside this screen, and both go when the
    // paint screen frees the list screens.
    constexpr auto k_library = static_cast<std::size_t>(index(Screen::library));
    host::Node* library_node = screenControl && k_library < screenControl->screens.size()
                                   ? screenControl->screens[k_library]
                                   : nullptr;
    auto* library = library_node ? library_node->get_component<LibraryScreen>() : nullptr;
    if (!library) {
        host::log_line("inspiration: no library to open picture " + std::to_string(n) + " with");
        return;
    }
    library->StartPaintBox("PaintsBoxes" + std::to_string(n));
}

} // namespace app
