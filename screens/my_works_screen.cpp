#include "screens/my_works_screen.h"

#include "engine/gesture_tracker.h"
#include "engine/paint_control_logic.h"
#include "engine/work_storage.h"
#include "host/camera.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/settings_store.h"
#include "host/texture.h"
#include "host/world.h"
#include "screens/library_screen.h"
#include "screens/screens_control.h"
#include "screens/scroll_view.h"
#include "screens/undo_notice.h"
#include "screens/work_tiles.h"
#include "session/app_statics.h"
#include "shell/communication.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace app {
namespace {

namespace ws = work_storage;

constexpr std::string_view k_tile_prefix = "PaintsBoxes-";
constexpr std::string_view k_delete_prefix = "DeleteFromMyWorks-";
// Squared world distance the pointer may move between press and release of a tap, so that a
// quick flick of the list does not open a work.
constexpr float k_tap_reach_squared = 0.01f;

// The children of a tile.
constexpr std::size_t k_tile_picture = 3;
constexpr std::size_t k_tile_delete = 4;

void show_screen(MyWorksScreen& s, Screen screen) {
    if (s.screenControl) {
        s.screenControl->show(screen);
    } else {
        host::log_line("my works: no screen switcher to show screen " +
                       std::to_string(index(screen)));
    }
}

// The tabs are the list screens; a tab's number is its screen's index.
void show_tab(MyWorksScreen& s, Screen tab) {
    s.SetActiveButton(index(tab));
    show_screen(s, tab);
}

// Tried in this order; the first that matches acts.
const std::array<ClickRule<MyWorksScreen>, 12> k_rules{{
    {"PaintsBoxes", NameMatch::Contains,
     [](MyWorksScreen& s, const std::string& name) {
         // In delete mode a tap on the picture does nothing; only the cross acts, through the next
         // rule.
         if (!s.deleteModeActive) {
             s.StartPaintBox(name);
         }
     }},
    {"DeleteFromMyWorks", NameMatch::Contains,
     [](MyWorksScreen& s, const std::string& name) {
         if (s.deleteModeActive) {
             s.DeletePaintBox(name);
         }
     }},
    {"BackButton", NameMatch::Equals,
     [](MyWorksScreen& s, const std::string&) { show_screen(s, Screen::library); }},
    {"SettingsButton", NameMatch::Equals,
     [](MyWorksScreen& s, const std::string&) {
         if (s.dialogCon) {
             s.dialogCon->show(Dialog::settings);
         }
     }},
    {"LibraryButton", NameMatch::Equals,
     [](MyWorksScreen& s, const std::string&) { show_tab(s, Screen::library); }},
    {"MyWorksButton", NameMatch::Equals,
     [](MyWorksScreen& s, const std::string&) { show_tab(s, Screen::my_works); }},
    {"InspirationButton", NameMatch::Equals,
     [](MyWorksScreen& s, const std::string&) { show_tab(s, Screen::inspiration); }},
    {"MoreAppsButton", NameMatch::Equals,
     [](MyWorksScreen&, const std::string&) {
         if (Communication* hub = Communication::_instanca) {
             hub->MoreGames();
         }
     }},
    {"StartColoringButton", NameMatch::Equals,
     [](MyWorksScreen& s, const std::string&) {
         if (s.libraryScreen) {
             s.libraryScreen->StartPaintBox("PaintsBoxes0");
         } else {
             host::log_line("my works: no library to open the first picture with");
         }
     }},
    {"DeleteButton", NameMatch::Equals,
     [](MyWorksScreen& s, const std::string&) { s.ToggleDeleteMode(); }},
    {"FinishDeletingButton", NameMatch::Equals,
     [](MyWorksScreen& s, const std::string&) { s.ToggleDeleteMode(); }},
    {"UndoDeleteButton", NameMatch::Equals,
     [](MyWorksScreen& s, const std::string&) { s.UndoDelete(); }},
}};

} // namespace

MyWorksScreen::MyWorksScreen() : TouchButtons(BackKey::WhileNoDialog, ClickSound::ButtonNames) {}

MyWorksScreen::~MyWorksScreen() = default;

void MyWorksScreen::on_destroyed() {
    // The workers stop before the scene that holds the data folder's users goes.
    m_pictures.reset();
    // The notice may be gone already; only the trash is emptied.
    if (m_trash) {
        m_trash->empty();
    }
}

// Without a camera both press and release map to the origin, so the distance test in click_allowed
// passes and time alone decides.
host::Vec3 MyWorksScreen::pointer_world() const {
    return HudCamera ? HudCamera->screen_to_world(world().input().pointer) : host::Vec3{};
}

void MyWorksScreen::on_started() {
    build_list();
}

void MyWorksScreen::build_list() {
    if (m_built) {
        return;
    }
    m_built = true;
    m_trash = std::make_unique<work_trash::WorkTrash>(world().data(), world().settings());
    if (deletedNotice) {
        deletedNotice->ended = [this] { forget_deleted(); };
    }
    m_works = work_list::list_works(world().data(), KonstanteZaMenjanje::brojSlika);
    for (const work_list::WorkId& w : m_works) {
        add_tile(w.a, w.k, true);
    }
    numFinished = static_cast<int>(m_works.size());
    if (noWorksText) {
        noWorksText->set_active(numFinished == 0);
    }
    place_tiles();
    // The pictures are made on worker threads, those near the view first; the first frame
    // waits only for those in view.
    m_pictures = std::make_unique<WorkTiles>(world().data(), world().cache(), m_works);
    show_tiles_in_view();
    m_pictures->wait_for(m_in_view);
    take_pictures();
    show_tiles_in_view();
}

host::SpriteRenderer* MyWorksScreen::picture_of(std::size_t i) const {
    return i < m_tiles.size() && m_tiles[i] ? m_sprites[i] : nullptr;
}

host::SpriteRenderer* MyWorksScreen::sprite_of(host::Node* tile) {
    host::Node* picture = tile ? tile->child(k_tile_picture) : nullptr;
    return picture ? picture->get_component<host::SpriteRenderer>() : nullptr;
}

void MyWorksScreen::take_pictures() {
    if (!m_pictures) {
        return;
    }
    bool dropped = false;
    m_pictures->take_ready(
        [this, &dropped](std::size_t i, std::shared_ptr<host::Texture2D> tile) -> bool {
            host::Node* node = i < m_tiles.size() ? m_tiles[i] : nullptr;
            if (!node && m_deleted && m_deleted->index == i) {
                // The picture of a tile deleted before it came, kept in case the delete is undone.
                m_deleted->picture = std::move(tile);
                return true;
            }
            if (node && !tile) {
                // A work whose file does not read or decode is left out of the grid.
                node->set_active(false);
                node->destroy();
                m_tiles[i] = nullptr;
                dropped = true;
                return true;
            }
            auto* sprite = picture_of(i);
            if (!sprite || !tile) {
                return true;
            }
            if (distance_from_view(i) > k_keep_reach) {
                // Scrolled far away while it was made: made again when it comes near.
                return false;
            }
            // Textures are uploaded on the main thread. The picture covers the paper under it.
            sprite->texture = into_spare(std::move(tile));
            if (host::Node* paper = node->child(0)) {
                paper->set_active(false);
            }
            return true;
        });
    if (dropped) {
        place_tiles();
        show_tiles_in_view();
        works_changed();
    }
}

void MyWorksScreen::SetUpBoxes(int brSlike, int brojInstance) {
    add_tile(brSlike, brojInstance, false);
}

void MyWorksScreen::add_tile(int a, int k, bool listed) {
    bool named = false;
    m_tiles.push_back(make_tile(a, k, named, listed));
    m_sprites.push_back(sprite_of(m_tiles.back()));
    m_named.push_back(named);
    m_hole.push_back(false);
}

host::Node* MyWorksScreen::make_tile(int a, int k, bool& named, bool listed) {
    named = false;
    if (!myWorsTemplate || !sliderHolder) {
        host::log_line("my works: the scene gave no tile template");
        return nullptr;
    }
    host::Node& tile = myWorsTemplate->copy_to(sliderHolder);
    // A work just found in its folder's listing is there; looking again would cost a look-up
    // of the whole path for every work of a long list.
    if (!listed && !world().data().exists(ws::finished_path(a, k))) {
        host::log_line("my works: no " + ws::finished_path(a, k));
        return &tile;
    }
    const std::string id = std::to_string(a) + "/" + std::to_string(k);
    tile.set_name(std::string(k_tile_prefix) + id);
    if (host::Node* cross = tile.child(k_tile_delete)) {
        cross->set_name(std::string(k_delete_prefix) + id);
        cross->set_active(deleteModeActive);
    }
    named = true;
    tile.set_active(true);
    return &tile;
}

void MyWorksScreen::place_tiles() {
    // The grid fills in list order; a gone tile's neighbours move up into its place, except
    // over the cells kept empty in delete mode.
    const int cols = std::max(1, columns);
    int placed = 0;
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        host::Node* tile = m_tiles[i];
        if (!tile) {
            placed += m_hole[i] ? 1 : 0;
            continue;
        }
        const int col = placed % cols;
        const int row = placed / cols;
        const float x = (static_cast<float>(col) - static_cast<float>(cols - 1) / 2) * cell_step_x;
        tile->local_position = {x, first_cell_y - static_cast<float>(row) * cell_step_y, 0};
        ++placed;
    }
    if (rectScroll) {
        const int rows = (placed + cols - 1) / cols;
        const float content = rows == 0 ? 0 : -first_cell_y + cell_step_y * (rows - 0.5f) + 0.2f;
        const float view = rectScroll->view_top - rectScroll->view_bottom;
        rectScroll->limit = std::max(0.0f, content - view);
    }
}

void MyWorksScreen::on_frame() {
    TouchButtons::on_frame();
    // Pictures come first, as a dropped work moves the tiles behind it. Visibility is worked out
    // again on each frame because the scroll offset may have changed.
    take_pictures();
    show_tiles_in_view();
}

std::shared_ptr<host::Texture2D>
MyWorksScreen::into_spare(std::shared_ptr<host::Texture2D> picture) {
    const auto spare = std::find_if(m_spare.begin(), m_spare.end(), [&](const auto& t) {
        return t->width() == picture->width() && t->height() == picture->height();
    });
    if (spare == m_spare.end()) {
        picture->apply();
        return picture;
    }
    std::shared_ptr<host::Texture2D> reused = std::move(*spare);
    m_spare.erase(spare);
    reused->set_pixels32(picture->pixels32());
    reused->filter = picture->filter;
    // Applied twice, so that the renderer takes it as a new picture rather than a change of a
    // few rows of the one it held, and looks at its pixels afresh.
    reused->apply();
    reused->apply();
    return reused;
}

float MyWorksScreen::distance_from_view(std::size_t i) const {
    host::Node* tile = i < m_tiles.size() ? m_tiles[i] : nullptr;
    if (!tile || !rectScroll || !sliderHolder) {
        return 0;
    }
    const float y = sliderHolder->local_position.y + rectScroll->offset() + tile->local_position.y;
    const float half = cell_step_y / 2;
    const float view = rectScroll->view_top - rectScroll->view_bottom;
    // In views beyond the edge the tile lies; 0 for a tile that shows at least in part.
    const float above = y - half - rectScroll->view_top;
    const float below = rectScroll->view_bottom - (y + half);
    const float beyond = std::max({above, below, 0.0f});
    return view > 0 ? beyond / view : 0;
}

void MyWorksScreen::show_tiles_in_view() {
    if (!rectScroll || !sliderHolder) {
        return;
    }
    // Tiles wholly outside the view (behind the bands or beyond them) are switched off, so
    // that a long list costs only what it shows when it is drawn and hit-tested. Only the
    // tiles in or near the view hold their pictures: those far away let theirs go and show
    // the paper again until they come near once more.
    const float top = sliderHolder->local_position.y + rectScroll->offset();
    const float half = cell_step_y / 2;
    const float high = rectScroll->view_top + half;
    const float low = rectScroll->view_bottom - half;
    m_in_view.clear();
    m_wanted.clear();
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        host::Node* tile = m_tiles[i];
        if (!tile) {
            continue;
        }
        const float away = distance_from_view(i);
        host::SpriteRenderer* sprite = picture_of(i);
        if (sprite && !sprite->texture && away <= k_want_reach) {
            m_wanted.emplace_back(away, i);
            if (away == 0) {
                m_in_view.push_back(i);
            }
        } else if (sprite && sprite->texture && away > k_keep_reach) {
            if (sprite->texture.use_count() == 1) {
                m_spare.push_back(std::move(sprite->texture));
            }
            sprite->texture = nullptr;
            if (host::Node* paper = tile->child(0)) {
                paper->set_active(true);
            }
            if (m_pictures) {
                m_pictures->forget(i);
            }
        }
        if (!m_named[i]) {
            continue;
        }
        const float y = top + tile->local_position.y;
        const bool in_view = y < high && y > low;
        if (tile->active_self() != in_view) {
            tile->set_active(in_view);
        }
    }
    if (m_pictures) {
        // The nearest first; in view, in list order (the top rows first).
        std::stable_sort(m_wanted.begin(), m_wanted.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        m_wanted_order.clear();
        for (const auto& [away, i] : m_wanted) {
            m_wanted_order.push_back(i);
        }
        m_pictures->want(m_wanted_order);
    }
}

// A k that matches no button switches all the markers off.
void MyWorksScreen::SetActiveButton(int k) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (host::Node* marker = buttons[i] ? buttons[i]->child(1) : nullptr) {
            marker->set_active(static_cast<int>(i) == k);
        }
    }
}

void MyWorksScreen::SetContentPaddingTop(bool state) {
    if (state) {
        return;
    }
    // The full-height layout: the grid starts at the holder's top, the divider out of view.
    first_cell_y = -cell_step_y / 2;
    place_tiles();
    if (divider) {
        divider->local_position.y = 500;
    }
}

void MyWorksScreen::shown() {
    build_list();
    SetActiveButton(index(Screen::my_works));
    deleteModeActive = false;
    close_up();
    show_delete_buttons();
    SetContentPaddingTop(false);
    if (HudCamera) {
        const float step = place_edge_decorations(world(), *HudCamera, *this, settingsButton);
        const float right = screen_edges(world(), *HudCamera).right;
        place_at_x(deleteButton, right - step);
        place_at_x(finishDeletingButton, right - step);
    }
    show_tiles_in_view();
}

void MyWorksScreen::hidden() {
    if (deleteModeActive) {
        show_delete_icons(false);
    }
    forget_deleted();
}

void MyWorksScreen::forget_deleted() {
    if (deletedNotice) {
        deletedNotice->hide();
    }
    if (m_trash) {
        m_trash->empty();
    }
    m_deleted.reset();
}

void MyWorksScreen::close_up() {
    if (std::find(m_hole.begin(), m_hole.end(), true) == m_hole.end()) {
        return;
    }
    std::fill(m_hole.begin(), m_hole.end(), false);
    place_tiles();
    show_tiles_in_view();
}

void MyWorksScreen::show_delete_icons(bool on) {
    // Tiles scrolled out of view are included, so their crosses are already right when they come
    // back.
    for (host::Node* tile : m_tiles) {
        if (host::Node* cross = tile ? tile->child(k_tile_delete) : nullptr) {
            cross->set_active(on);
        }
    }
}

bool MyWorksScreen::has_works() const {
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        if (m_tiles[i] && m_named[i]) {
            return true;
        }
    }
    return false;
}

void MyWorksScreen::show_delete_buttons() {
    const bool works = has_works();
    if (deleteButton) {
        deleteButton->set_active(works && !deleteModeActive);
    }
    if (finishDeletingButton) {
        finishDeletingButton->set_active(deleteModeActive);
    }
}

void MyWorksScreen::works_changed() {
    if (deleteModeActive && !has_works()) {
        ToggleDeleteMode();
    } else {
        show_delete_buttons();
    }
}

void MyWorksScreen::ToggleDeleteMode() {
    deleteModeActive = !deleteModeActive;
    show_delete_buttons();
    show_delete_icons(deleteModeActive);
    if (!deleteModeActive) {
        close_up();
    }
}

bool MyWorksScreen::pointer_ignored() {
    return DialogsControlStatics::dialogActive;
}

void MyWorksScreen::pressed() {
    vremeKlika = world().time().since_start;
    m_press_at = pointer_world();
    // A finger's press also moves the primary pointer; only a press without one is the mouse.
    m_press_untimed =
        world().input().touches.empty() &&
        GestureTracker::mouse_taps(world().platform()) == GestureTracker::MouseTaps::AnyLength;
}

bool MyWorksScreen::click_allowed() {
    const host::Vec3 at = pointer_world();
    const float dx = at.x - m_press_at.x;
    const float dy = at.y - m_press_at.y;
    const bool quick = world().time().since_start - vremeKlika < k_click_seconds;
    return (quick || m_press_untimed) && dx * dx + dy * dy < k_tap_reach_squared;
}

void MyWorksScreen::back_action() {
    show_screen(*this, Screen::library);
}

void MyWorksScreen::ClickOn(const std::string& boxName) {
    host::log_line("my works: " + boxName);
    click_sound(boxName);
    dispatch_click(k_rules, *this, boxName);
}

void MyWorksScreen::StartPaintBox(const std::string& name) {
    const auto work =
        work_list::parse_work_name(name, k_tile_prefix, KonstanteZaMenjanje::brojSlika);
    if (!work) {
        host::log_line("my works: no work in the name " + name);
        return;
    }
    ScreensControlStatics::textureNumFromMyWorks = work->k;
    ScreensControlStatics::textureCat = work->a;
    show_screen(*this, Screen::paint);
    if (paintControl) {
        paintControl->SetUpPaintPlane("myworks");
    }
}

void MyWorksScreen::DeletePaintBox(const std::string& name) {
    const auto work =
        work_list::parse_work_name(name, k_delete_prefix, KonstanteZaMenjanje::brojSlika);
    if (!work) {
        host::log_line("my works: no work in the name " + name);
        return;
    }
    if (!m_trash) {
        host::log_line("my works: no list to delete from");
        return;
    }
    // The delete before this one can no longer be undone: its tile's cell stays as it is.
    forget_deleted();
    if (auto gone = m_trash->delete_work(work->a, work->k); !gone) {
        // The work stays whole, and so does its tile.
        host::log_error("my works: " + name + " not deleted: " + gone.error());
        return;
    }
    host::Node* cross = world().find(name);
    host::Node* tile = cross ? cross->parent() : nullptr;
    const auto at = std::find(m_tiles.begin(), m_tiles.end(), tile);
    if (!tile || at == m_tiles.end()) {
        return;
    }
    const auto index = static_cast<std::size_t>(at - m_tiles.begin());
    std::shared_ptr<host::Texture2D> picture;
    if (host::Node* shown = tile->child(k_tile_picture)) {
        if (auto* sprite = shown->get_component<host::SpriteRenderer>()) {
            picture = sprite->texture;
        }
    }
    tile->set_active(false);
    tile->destroy();
    *at = nullptr;
    m_hole[index] = deleteModeActive;
    place_tiles();
    show_tiles_in_view();
    works_changed();
    if (m_trash->held()) {
        m_deleted = Deleted{index, *work, std::move(picture)};
        if (deletedNotice) {
            deletedNotice->show();
        }
    }
}

void MyWorksScreen::UndoDelete() {
    if (!m_deleted || !m_trash || !m_trash->held()) {
        return;
    }
    const Deleted deleted = *m_deleted;
    m_deleted.reset();
    if (deletedNotice) {
        deletedNotice->hide();
    }
    if (auto back = m_trash->undo(); !back) {
        host::log_line("my works: the delete of " + std::to_string(deleted.work.a) + "/" +
                       std::to_string(deleted.work.k) + " not undone: " + back.error());
        return;
    }
    bool named = false;
    host::Node* tile = make_tile(deleted.work.a, deleted.work.k, named);
    if (!tile || deleted.index >= m_tiles.size()) {
        return;
    }
    m_tiles[deleted.index] = tile;
    m_sprites[deleted.index] = sprite_of(tile);
    m_named[deleted.index] = named;
    m_hole[deleted.index] = false;
    if (host::Node* shown = tile->child(k_tile_picture); shown && deleted.picture) {
        if (auto* sprite = shown->get_component<host::SpriteRenderer>()) {
            sprite->texture = deleted.picture;
            if (host::Node* paper = tile->child(0)) {
                paper->set_active(false);
            }
        }
    }
    place_tiles();
    show_tiles_in_view();
    works_changed();
}

} // namespace app
