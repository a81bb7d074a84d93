#include "finishing/photo_filters_screen.h"

#include "engine/paint_control_logic.h"
#include "engine/saved_pictures.h"
#include "engine/work_storage.h"
#include "finishing/share_screen.h"
#include "host/camera.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "host/platform.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/settings_store.h"
#include "host/texture.h"
#include "host/world.h"
#include "screens/screens_control.h"
#include "session/app_statics.h"
#include "session/usage_events_link.h"
#include "shell/communication.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <future>
#include <vector>

namespace app {
namespace {

namespace ws = work_storage;

// The strip is drawn at a hundredth of its units: items lie 105 units apart, and the container
// that holds them moves in the same units.
constexpr float k_item_step = 105;
// Converts between world distance and container units: a pointer movement of 0.5 in the world is
// 50 units of the strip.
constexpr float k_container_scale = 0.01f;
// At this speed a glide by one item, 105 units, takes a little over half a second.
constexpr float k_glide_speed = 200; // container units a second
// The middle of the interface camera's view, and how far from it a tapped item glides.
constexpr float k_middle_x = 100;
constexpr float k_glide_band = 1.5f;
// Squared world distance the pointer may move between press and release of a tap.
constexpr float k_tap_reach_squared = 0.01f;
const host::Color k_frame_plain{1, 1, 1, 1};
const host::Color k_frame_chosen{0.396f, 0.71f, 0.898f, 1};
// The large picture is shown at this side; a share composes at the work's side.
constexpr int k_display_side = 512;

// The pieces of effect item k (child 0 of "Filter" k): 0 its frame, 1 its effect layer, 2 its
// picture.
host::Node* item_part(host::Node* item, std::size_t part) {
    // Passes null through at each level, so callers can chain lookups for an item or piece that
    // the scene lacks and test once at the end.
    host::Node* group = item ? item->child(0) : nullptr;
    return group ? group->child(part) : nullptr;
}

// The blend layer of effect item k (child 1 of child 0 of "Filter" k); null when missing.
BlendLayer* blend_layer_of(host::Node* holder, int item) {
    host::Node* layer =
        item_part(holder ? holder->child(static_cast<std::size_t>(item)) : nullptr, 1);
    return layer ? layer->get_component<BlendLayer>() : nullptr;
}

// Reads and decodes in two steps and logs either failure. The reason from `why` completes the line
// after the path, as in "/Progress/Photo3.png is 100 x 80, not square".
std::shared_ptr<host::Texture2D> decode_file(host::World& world, const std::string& path) {
    if (!world.data().exists(path)) {
        host::log_line("photo effects: no " + path);
        return nullptr;
    }
    std::string why;
    auto bytes = read_saved_picture_file(world.data(), path, why);
    auto texture = bytes ? decode_saved_picture_any_side(*bytes, why) : nullptr;
    if (!texture) {
        host::log_line("photo effects: " + path + " " + why);
    }
    return texture;
}

// The effect texture of item k ("photoEffects/" k - 1); null for item 0 or a missing one.
std::shared_ptr<host::Texture2D> effect_texture(const host::Resources& resources, int item) {
    if (item <= 0) {
        return nullptr;
    }
    auto bytes = resources.read("photoEffects/" + std::to_string(item - 1));
    if (!bytes) {
        return nullptr;
    }
    auto texture = std::make_shared<host::Texture2D>(1, 1);
    return texture->load_png(*bytes) ? texture : nullptr;
}

} // namespace

// Zero without a holder, so the loops bounded by this count never reach a null filterHolder.
int PhotoFiltersScreen::item_count() const {
    return filterHolder ? static_cast<int>(filterHolder->child_count()) : 0;
}

host::BlendMode PhotoFiltersScreen::mode_of(int item) const {
    const BlendLayer* blend = blend_layer_of(filterHolder, item);
    return blend ? blend->mode : host::BlendMode::Normal;
}

OverLines PhotoFiltersScreen::lines_of(int item) const {
    const BlendLayer* blend = blend_layer_of(filterHolder, item);
    return blend ? blend->lines : OverLines::Covers;
}

host::Vec3 PhotoFiltersScreen::pointer_world() const {
    return HudCamera ? HudCamera->screen_to_world(world().input().pointer) : host::Vec3{};
}

void PhotoFiltersScreen::shown() {
    if (BlackScreen) {
        BlackScreen->set_active(false);
    }
    LoadColored();
    LoadOutline();
    // The previews take the picture and its line art together, once both are in.
    compose_due_previews();
    RefreshLayout(false);
    if (HudCamera) {
        pomeraj = place_edge_decorations(world(), *HudCamera, *this, settingsButton);
        place_at_x(homeButton, screen_edges(world(), *HudCamera).right - pomeraj);
    }
    show_large();
}

void PhotoFiltersScreen::LoadColored() {
    auto colored = decode_file(world(), ws::progress_path(ScreensControlStatics::textureNum));
    if (!colored) {
        return;
    }
    m_colored = colored;
    m_display = {};
    // The effect textures are read once per scene, side by side.
    const int count = item_count();
    std::vector<std::future<std::shared_ptr<host::Texture2D>>> effects;
    for (int k = 0; k < count; ++k) {
        host::Node* layer = item_part(filterHolder->child(static_cast<std::size_t>(k)), 1);
        auto* sprite = layer ? layer->get_component<host::SpriteRenderer>() : nullptr;
        const bool loaded = sprite && sprite->texture;
        effects.push_back(std::async(std::launch::async, [this, k, loaded, sprite] {
            return loaded ? sprite->texture : effect_texture(world().resources(), k);
        }));
    }
    for (int k = 0; k < count; ++k) {
        auto texture = effects[static_cast<std::size_t>(k)].get();
        host::Node* layer = item_part(filterHolder->child(static_cast<std::size_t>(k)), 1);
        if (auto* sprite = layer ? layer->get_component<host::SpriteRenderer>() : nullptr) {
            sprite->texture = texture; // kept for the next choice and the next showing
        }
    }
    m_previews_due = true;
}

void PhotoFiltersScreen::compose_due_previews() {
    if (!m_previews_due || !m_colored) {
        return;
    }
    m_previews_due = false;
    // Every preview is composed at its small size from the picture, its line art and the
    // effect texture its item holds.
    const EffectLayers base = effect_layers(*m_colored, nullptr, m_line_art.get(), k_preview_side);
    for (int k = 0; k < item_count(); ++k) {
        const bool outlined = k == k_outline_item;
        host::Node* item = filterHolder->child(static_cast<std::size_t>(k));
        host::Node* layer = item_part(item, 1);
        auto* effect = layer ? layer->get_component<host::SpriteRenderer>() : nullptr;
        EffectLayers layers = base;
        if (effect && effect->texture) {
            layers.effect = resampled(*effect->texture, k_preview_side);
        }
        auto preview =
            compose_photo_effect(layers, k_preview_side, mode_of(k), outlined, lines_of(k));
        preview->apply();
        host::Node* picture = item_part(item, 2);
        if (auto* sprite = picture ? picture->get_component<host::SpriteRenderer>() : nullptr) {
            sprite->texture = preview;
        }
    }
}

void PhotoFiltersScreen::LoadOutline() {
    auto line_art = decode_file(world(), ws::original_path(ScreensControlStatics::textureNum));
    if (!line_art) {
        return;
    }
    m_line_art = line_art;
    m_display = {};
    if (spriteOutline) {
        spriteOutline->texture = m_line_art;
    }
    m_previews_due = true;
}

std::shared_ptr<host::Texture2D> PhotoFiltersScreen::compose(int side) const {
    if (!m_colored) {
        return nullptr;
    }
    const host::Texture2D* effect = spriteMask ? spriteMask->texture.get() : nullptr;
    const EffectLayers layers = effect_layers(*m_colored, effect, m_line_art.get(), side);
    return compose_photo_effect(layers, side, mode_of(chosen), chosen == k_outline_item,
                                lines_of(chosen));
}

void PhotoFiltersScreen::show_large() {
    if (!m_colored || !spriteColored) {
        return;
    }
    // The picture and its line art are resampled once per showing, each effect once.
    if (m_display.colored.empty()) {
        m_display = effect_layers(*m_colored, nullptr, m_line_art.get(), k_display_side);
    }
    m_display_effects.resize(static_cast<std::size_t>(std::max(item_count(), chosen + 1)));
    std::vector<host::Color32>& effect = m_display_effects[static_cast<std::size_t>(chosen)];
    const host::Texture2D* texture = spriteMask ? spriteMask->texture.get() : nullptr;
    if (effect.empty() && texture) {
        effect = resampled(*texture, k_display_side);
    }
    EffectLayers layers;
    layers.colored = m_display.colored;
    layers.outline = m_display.outline;
    layers.effect = texture ? effect : std::vector<host::Color32>{};
    auto picture = compose_photo_effect(layers, k_display_side, mode_of(chosen),
                                        chosen == k_outline_item, lines_of(chosen));
    picture->apply();
    spriteColored->texture = std::move(picture);
}

void PhotoFiltersScreen::ClickOnFilter(int index) {
    const int count = item_count();
    if (index < 0 || index >= count) {
        return;
    }
    for (int k = 0; k < count; ++k) {
        host::Node* frame = item_part(filterHolder->child(static_cast<std::size_t>(k)), 0);
        if (auto* sprite = frame ? frame->get_component<host::SpriteRenderer>() : nullptr) {
            sprite->tint = k == index ? k_frame_chosen : k_frame_plain;
        }
    }
    chosen = index;
    if (spriteMask) {
        host::Node* layer = item_part(filterHolder->child(static_cast<std::size_t>(index)), 1);
        auto* effect = layer ? layer->get_component<host::SpriteRenderer>() : nullptr;
        spriteMask->texture = effect && effect->texture
                                  ? effect->texture
                                  : effect_texture(world().resources(), index);
        if (auto* blend = spriteMask->node().get_component<BlendLayer>()) {
            blend->mode = mode_of(index);
            blend->lines = lines_of(index);
        }
    }
    show_large();
    // Glide the strip towards the chosen item.
    host::Node* item = filterHolder->child(static_cast<std::size_t>(index));
    const float x = item->world_position().x;
    if (index >= 3 && index <= 13 && x > k_middle_x + k_glide_band && !dragged) {
        newPosition = static_cast<float>(2 - index) * k_item_step;
        translateLeft = true;
    } else if (index >= 1 && index <= 11 && x < k_middle_x - k_glide_band && !dragged) {
        newPosition = static_cast<float>(1 - index) * k_item_step;
        translateLeft = true;
    }
}

void PhotoFiltersScreen::StopAnim() {
    start_routine("StopAnim", stop_anim());
}

host::Routine PhotoFiltersScreen::stop_anim() {
    // `dragged` stays set for this long after the release, so a tap counted at the end of a drag
    // chooses its item without starting a glide.
    co_await host::seconds(0.2);
    translateLeft = false;
    dragged = false;
}

// Only false has an effect, hiding the divider; true leaves the layout as it is.
void PhotoFiltersScreen::RefreshLayout(bool state) {
    if (!state && lineDivider) {
        lineDivider->set_active(false);
    }
}

// The press position is kept for click_allowed wherever the press lands, but a drag begins only
// inside the strip's band. The container's position is stored too, so a drag is measured from the
// start and not added up frame by frame.
void PhotoFiltersScreen::pressed() {
    m_press_at = pointer_world();
    if (m_press_at.y <= strip_top && m_press_at.y >= strip_bottom && Container) {
        m_dragging = true;
        m_drag_from = m_press_at.x;
        m_container_from = Container->local_position.x;
    }
}

bool PhotoFiltersScreen::click_allowed() {
    const host::Vec3 at = pointer_world();
    const float dx = at.x - m_press_at.x;
    const float dy = at.y - m_press_at.y;
    // Compares squares to avoid a root: the limit is 0.1 in world distance. A move of 0.06 on both
    // axes gives 0.0072 and passes; 0.08 on both gives 0.0128 and does not.
    return dx * dx + dy * dy < k_tap_reach_squared;
}

// With 16 items the lowest position is (4 - 15) * 105 = -1155. With five or fewer it is 0 and the
// strip stays put; the max keeps the lower bound from rising above 0, which std::clamp does not
// allow. Container must not be null; drag_strip checks it first.
void PhotoFiltersScreen::clamp_strip() {
    // Between the first items in view and the last ones.
    const float lowest = static_cast<float>(4 - std::max(item_count() - 1, 4)) * k_item_step;
    Container->local_position.x = std::clamp(Container->local_position.x, lowest, 0.0f);
}

// Handles the hand and the wheel; on_frame calls it before the glide, so a drag begun in this
// frame already holds the glide back.
void PhotoFiltersScreen::drag_strip() {
    if (!Container) {
        return;
    }
    const auto& in = world().input();
    if (m_dragging && in.mouse_held) {
        const float moved = (pointer_world().x - m_drag_from) / k_container_scale;
        // One unit is 0.01 in the world, so a still finger does not start a drag. Once begun, the
        // strip follows the pointer even back to its starting point. A movement between 1 and 10
        // units is a drag here and still short enough for click_allowed.
        if (std::fabs(moved) > 1 || dragged) {
            // A drag by hand stops a glide.
            dragged = true;
            translateLeft = false;
            Container->local_position.x = m_container_from + moved;
            clamp_strip();
        }
    }
    if (m_dragging && !in.mouse_held) {
        m_dragging = false;
        // A press without movement needs no delayed reset, and a glide in progress is left to run
        // on.
        if (dragged) {
            StopAnim();
        }
    }
    if (in.wheel != 0) {
        const host::Vec3 at = pointer_world();
        if (at.y <= strip_top && at.y >= strip_bottom) {
            Container->local_position.x += in.wheel * k_item_step;
            // A glide still running would pull the strip back from where the wheel put it.
            translateLeft = false;
            clamp_strip();
        }
    }
}

void PhotoFiltersScreen::on_frame() {
    compose_due_previews();
    TouchButtons::on_frame();
    drag_strip();
    if (translateLeft && !dragged && Container) {
        host::Vec3& at = Container->local_position;
        const float step = k_glide_speed * world().time().frame_time;
        const float gap = newPosition - at.x;
        at.x += std::clamp(gap, -step, step);
        if (std::fabs(at.x - newPosition) < 0.02f) {
            translateLeft = false;
        }
    }
}

void PhotoFiltersScreen::back_action() {
    if (screenControl) {
        screenControl->show(Screen::paint);
    }
    if (paintControl) {
        paintControl->SetUpPaintPlane("library");
    }
}

// Sorts taps by the name of the box. The exact names are tested before the search for "Filter",
// whose number is read from the seventh character on: "Filter12" chooses item 12. A name without
// digits there is ignored.
void PhotoFiltersScreen::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    if (boxName == "BackButton") {
        back_action();
    } else if (boxName == "Author" || boxName == "CCAtribution") {
        if (auto* addresses = world().platform().outside_addresses) {
            addresses->open(boxName == "Author" ? KonstanteZaMenjanje::aboutAppLinkDoAutora
                                                : KonstanteZaMenjanje::aboutAppLinkDoLicence);
        }
    } else if (boxName == "ShareButton") {
        // The flag goes up before the routine starts and comes down near its end, so a second tap
        // in between cannot store the same new work again under the next free number.
        if (!m_sharing) {
            m_sharing = true;
            start_routine("ContinueToShareScreen", ContinueToShareScreen());
        }
    } else if (contains(boxName, "Filter")) {
        int k = -1;
        const char* first = boxName.data() + std::min<std::size_t>(6, boxName.size());
        const char* last = boxName.data() + boxName.size();
        if (std::from_chars(first, last, k).ec == std::errc{}) {
            ClickOnFilter(k);
        }
    }
}

int PhotoFiltersScreen::instance_for_new_work(int n) {
    auto& data = world().data();
    const int copy = ScreensControlStatics::loadingCopyInstance;
    const bool have_copy = copy >= 0 && data.exists(ws::finished_for_loading_path(n, copy));
    if (have_copy && !data.exists(ws::finished_path(n, copy))) {
        return copy; // the first work of this finishing: the copy's own number
    }
    const int k = ws::next_work_instance(data, n);
    if (!have_copy) {
        // Finishing stored no copy for loading (its write failed). The work is composed from
        // the progress that finishing stored, so that file is the painting the copy holds.
        if (auto copied = data.copy_file(ws::progress_path(n), ws::finished_for_loading_path(n, k));
            !copied) {
            // The work is stored alone rather than not at all; the next start sets it aside.
            host::log_line("photo effects: no copy for loading of picture " + std::to_string(n) +
                           "; the work " + ws::finished_path(n, k) +
                           " is stored without one: " + copied.error());
        }
        return k;
    }
    // Another work from the same painting (shared again after going back): its copy for
    // loading is stored first, so a stop before the work leaves only a copy, which the next
    // start sets aside, never a work that reopens some other painting.
    if (auto copied = data.copy_file(ws::finished_for_loading_path(n, copy),
                                     ws::finished_for_loading_path(n, k));
        !copied) {
        host::log_line("photo effects: " + ws::finished_for_loading_path(n, k) +
                       " not written: " + copied.error());
        return -1;
    }
    return k;
}

host::Routine PhotoFiltersScreen::ContinueToShareScreen() {
    co_await host::end_of_frame();
    const int n = ScreensControlStatics::textureNum;
    auto work = compose(k_work_side);
    auto& data = world().data();
    bool stored = false;
    if (!work) {
        host::log_line("photo effects: no coloured picture to store for picture " +
                       std::to_string(n));
    } else if (auto png = work->encode_png(); !png) {
        host::log_line("photo effects: the work does not encode: " + png.error());
    } else if (data.read_only()) {
        // Nothing can be stored this run: the share screen takes the work from memory, so
        // that it can still be saved to the pictures folder or shared.
        host::Node* node = world().find_any("ShareScreen");
        if (ShareScreen* share = node ? node->get_component<ShareScreen>() : nullptr) {
            share->workInMemory = std::move(*png);
            stored = true;
        }
    } else {
        // A reopened work is written over; a new one takes the number of the copy for loading
        // that finishing the picture wrote, so the two halves of the work share it. The number
        // is kept only once the file is written, so a failed write claims nothing.
        const int k = ScreensControlStatics::fromMyWorks
                          ? ScreensControlStatics::textureNumFromMyWorks
                          : instance_for_new_work(n);
        if (k < 0) {
            // No copy for loading could be stored: nothing is stored for this work.
        } else if (auto written = data.write_file(ws::finished_path(n, k), *png); !written) {
            host::log_line("photo effects: " + ws::finished_path(n, k) +
                           " not written: " + written.error());
        } else {
            world().settings().set_int(ws::k_image_num_for_share, k);
            if (!ScreensControlStatics::fromMyWorks) {
                ScreensControlStatics::loadingCopyInstance = k;
            }
            stored = true;
        }
    }
    co_await host::end_of_frame();
    co_await host::seconds(0.2);
    m_sharing = false;
    usage_event("Otvoren ekran za share slike: " + std::to_string(n));
    if (!stored) {
        co_return; // nothing new to share: the user stays with the picture
    }
    if (BlackScreen) {
        BlackScreen->set_active(true);
    }
    if (screenControl) {
        screenControl->show(Screen::share);
    }
}

} // namespace app
