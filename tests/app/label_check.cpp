/*
 * Measures where the visible ink of each drawn label lands on the screen and records a text fault
 * when it is shrunk too far, leaves the camera's view or its room, or overlaps an icon or another
 * label. check_drawn picks the labels and the camera that shows them, and check_label then places
 * one label, finds its ink and runs the comparisons. All boxes are in pixels from the top-left
 * with y growing downwards, while cameras and texture rows count from the bottom, so the helpers
 * flip y. Ink and sprite measurements are cached, and labels already measured are remembered, so
 * repeated calls over many views add only what is new.
 */
#include "label_check.h"

#include "host/camera.h"
#include "host/node.h"
#include "host/renderers.h"
#include "host/sdl/text_engine.h"
#include "host/texture.h"
#include "host/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app_test {
namespace {

// Pictures count where they are at least half opaque: soft shadows and glows are not icons.
constexpr std::uint8_t k_picture_alpha = 128;

std::string pixels(float amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f px", static_cast<double>(amount));
    return text;
}

PixelBox offset(const PixelBox& box, float dx, float dy) {
    return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

// The camera's view on its picture, from the top-left.
PixelBox view_of(const host::Camera& camera) {
    // The rectangle counts y from the bottom: on a surface 800 high, y 50 and height 600 give top
    // 150 and bottom 750.
    const host::Rect r = camera.pixel_rect();
    const float height = camera.surface_size().y;
    return {r.x, height - r.y - r.height, r.x + r.width, height - r.y};
}

PixelBox world_box(const host::Vec3& lo, const host::Vec3& hi, const host::Camera& camera) {
    const host::Vec3 a = camera.world_to_screen(lo);
    const host::Vec3 b = camera.world_to_screen(hi);
    const float height = camera.surface_size().y;
    // The flip swaps the vertical ends, so the larger screen y becomes the top. Taking min and max
    // keeps the box ordered whichever corner projects further.
    return {std::min(a.x, b.x), height - std::max(a.y, b.y), std::max(a.x, b.x),
            height - std::min(a.y, b.y)};
}

// The sprites and labels drawn in a subtree.
void collect_drawn(host::Node& node, std::vector<const host::SpriteRenderer*>& sprites,
                   std::vector<const host::TextLabel*>& labels) {
    // An inactive node hides its whole subtree, whereas a disabled or fully transparent sprite
    // below drops only itself and its children are still visited.
    if (!node.active_in_hierarchy()) {
        return;
    }
    if (const auto* sprite = node.get_component<host::SpriteRenderer>();
        sprite && sprite->enabled() && sprite->tint.a > 0) {
        sprites.push_back(sprite);
    }
    if (const auto* label = node.get_component<host::TextLabel>();
        label && label->enabled() && !label->text.empty()) {
        labels.push_back(label);
    }
    for (const auto& child : node.children()) {
        collect_drawn(*child, sprites, labels);
    }
}

} // namespace

std::string node_path(const host::Node& node) {
    std::string path = node.name();
    for (const host::Node* n = node.parent(); n; n = n->parent()) {
        path = n->name() + "/" + path;
    }
    return path;
}

LabelCheck::LabelCheck(host::TextEngine& engine) : m_engine(engine), m_layout(engine) {}

// Matches on the end of the stored path, so "Button/Label" finds "Screen/Button/Label". The match
// need not start at a slash: "MyButton/Label" is found too.
bool LabelCheck::was_checked(const std::string& path) const {
    return std::any_of(m_checked_paths.begin(), m_checked_paths.end(), [&](const std::string& p) {
        return p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0;
    });
}

PixelBox LabelCheck::local_box(const host::Node& node, const host::LocalBox& box,
                               const host::Camera& camera) {
    const host::Vec3 p = node.world_position();
    const host::Vec3 s = node.world_scale();
    // The centre keeps the sign of the scale while the size loses it, so a mirrored node moves its
    // box to the other side without turning it inside out. With scale -2, centre 3 and size 4 the
    // box spans -10 to -2 from the node. Rotation is not taken into account.
    const float cx = box.center.x * s.x;
    const float cy = box.center.y * s.y;
    const float hw = std::fabs(box.size.x * s.x) / 2;
    const float hh = std::fabs(box.size.y * s.y) / 2;
    return world_box({p.x + cx - hw, p.y + cy - hh, p.z}, {p.x + cx + hw, p.y + cy + hh, p.z},
                     camera);
}

PixelBox LabelCheck::sprite_box(const host::SpriteRenderer& sprite, const host::Camera& camera) {
    const PixelBox whole = local_box(sprite.node(), {{0, 0}, sprite.size}, camera);
    if (!sprite.texture) {
        return whole;
    }
    const host::Texture2D* texture = sprite.texture.get();
    // The opaque part is scanned once per texture and kept under the texture's address, so the
    // result holds only while that texture lives with unchanged pixels.
    auto it = m_visible.find(texture);
    if (it == m_visible.end()) {
        const int w = texture->width();
        const int h = texture->height();
        // The bounds start inverted, so the first opaque pixel sets all four, and x1 still at -1
        // afterwards means that none was found.
        int x0 = w, x1 = -1, y0 = h, y1 = -1; // rows bottom first
        const std::uint8_t* bytes = texture->bytes();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (bytes[(static_cast<std::size_t>(y) * w + x) * 4 + 3] >= k_picture_alpha) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        PixelBox fractions;
        if (x1 >= 0) {
            // Stored as fractions of the picture, so one scan serves sprites of every size. The
            // highest row becomes the top: with h 100 and opaque rows 20 to 59, top is 1 - 60/100
            // = 0.4 and bottom is 1 - 20/100 = 0.8. The + 1 takes in the far edge of the last
            // pixel.
            fractions = {static_cast<float>(x0) / static_cast<float>(w),
                         1 - static_cast<float>(y1 + 1) / static_cast<float>(h),
                         static_cast<float>(x1 + 1) / static_cast<float>(w),
                         1 - static_cast<float>(y0) / static_cast<float>(h)};
        }
        it = m_visible.emplace(texture, fractions).first;
    }
    const PixelBox& f = it->second;
    const float w = whole.right - whole.left;
    const float h = whole.bottom - whole.top;
    return {whole.left + f.left * w, whole.top + f.top * h, whole.left + f.right * w,
            whole.top + f.bottom * h};
}

PixelBox LabelCheck::ink_of(const host::LabelPlacement& placed, const host::TextLabel& label) {
    // The key holds what shapes the ink but not position or colour. The cached box is therefore
    // relative to the label's image, and the placement is added on return.
    const auto key = std::make_tuple(static_cast<int>(label.font), placed.fitted.pixel_size,
                                     static_cast<int>(label.align), placed.fitted.text);
    auto it = m_ink.find(key);
    if (it == m_ink.end()) {
        PixelBox ink;
        auto image = m_engine.render(placed.fitted.text, label.font, placed.fitted.pixel_size,
                                     host::Color32{255, 255, 255, 255}, label.align);
        if (image) {
            const host::InkBox box = host::ink_box(*image);
            if (!box.empty()) {
                ink = {static_cast<float>(box.left), static_cast<float>(box.top),
                       static_cast<float>(box.right), static_cast<float>(box.bottom)};
            }
        }
        // A failed or blank render is stored as well, as the default box, so it is not tried
        // again.
        it = m_ink.emplace(key, ink).first;
    }
    return offset(it->second, placed.left, placed.top);
}

void LabelCheck::fault(const std::string& view, const std::string& language,
                       const host::TextLabel& label, const std::string& what) {
    std::string text = label.text;
    // Line breaks become bars, so each fault stays on one line.
    std::replace(text.begin(), text.end(), '\n', '|');
    m_faults.push_back(language + " | " + view + " | " + node_path(label.node()) + " \"" + text +
                       "\": " + what);
}

void LabelCheck::check_drawn(host::World& world, const std::string& view,
                             const std::string& language) {
    const std::vector<host::Camera*> cameras = world.cameras();
    for (const host::Drawable& d : world.drawables()) {
        if (d.kind != host::DrawKind::Label || !d.component->active()) {
            continue;
        }
        const auto& label = *static_cast<const host::TextLabel*>(d.component);
        if (label.text.empty() || label.color.a <= 0) {
            continue;
        }
        const host::Node& node = label.node();
        for (const host::Camera* camera : cameras) {
            const float distance = node.world_position().z - camera->node().world_position().z;
            // Skips cameras that draw into a texture, do not draw the node's layer, or have the
            // label outside their near and far planes. Depth is measured along z alone.
            if (camera->target || !camera->draws_layer(node.layer) ||
                distance < camera->near_plane || distance > camera->far_plane) {
                continue;
            }
            const std::string key = language + "|" + node_path(node) + "|" + label.text;
            // A label is remembered only once it was really measured, so one that is scrolled out
            // of view now gets another chance on a later call. The view is not in the key: the
            // same node and text in the same language is measured once, under the first view that
            // shows it.
            if (!m_seen.contains(key) && check_label(label, *camera, view, language)) {
                m_seen.insert(key);
            }
            // Only the first camera that can draw the label counts, even when the label turns out
            // not to show in it.
            break;
        }
    }
}

// Returns false only when the label could not be placed or none of its ink shows, which lets
// check_drawn try again later. True means it was measured, with or without faults.
bool LabelCheck::check_label(const host::TextLabel& label, const host::Camera& camera,
                             const std::string& view, const std::string& language) {
    const std::optional<host::LabelPlacement> placed =
        m_layout.place(label, camera, static_cast<int>(camera.surface_size().y));
    if (!placed) {
        return false;
    }
    const PixelBox ink = ink_of(*placed, label);
    const PixelBox screen = view_of(camera);
    if (ink.empty() || ink.right <= screen.left || ink.left >= screen.right ||
        ink.bottom <= screen.top || ink.top >= screen.bottom) {
        return false; // nothing of it shows
    }
    ++m_checked;
    const host::Node& node = label.node();
    m_checked_paths.insert(node_path(node));

    // The share compares the fitted size with the designed one: 30 px fitted from 40 px gives
    // 0.75, reported as 75 %.
    const float share =
        static_cast<float>(placed->fitted.pixel_size) / static_cast<float>(placed->designed_size);
    if (share < k_smallest_share) {
        fault(view, language, label,
              "drawn at " + std::to_string(placed->fitted.pixel_size) + " px, " +
                  std::to_string(static_cast<int>(share * 100)) + " % of its " +
                  std::to_string(placed->designed_size) + " px");
    }

    // Each distance is positive when the ink sticks out on that side: ink ending at 210 in a box
    // ending at 200 runs over by 10. The sides are tested separately, so one label can add several
    // faults.
    auto overruns = [&](const PixelBox& box, const std::string& what) {
        const struct {
            const char* side;
            float by;
        } sides[] = {{"left", box.left - ink.left},
                     {"right", ink.right - box.right},
                     {"top", box.top - ink.top},
                     {"bottom", ink.bottom - box.bottom}};
        for (const auto& s : sides) {
            if (s.by > k_slack_pixels) {
                fault(view, language, label,
                      "runs " + pixels(s.by) + " past the " + s.side + " of " + what);
            }
        }
    };
    overruns(screen, "the screen");

    const auto* room = node.get_component<host::LabelRoom>();
    if (!room) {
        fault(view, language, label, "has no room");
        // Still counts as measured, so the missing room is reported once and not on every call.
        return true;
    }
    const host::Node* holder = &node;
    // Zero steps up means the label's own node. Climbing past the root leaves a null holder, which
    // is reported below.
    for (int i = 0; i < room->holder_up && holder; ++i) {
        holder = holder->parent();
    }
    if (!holder) {
        fault(view, language, label, "has no holder " + std::to_string(room->holder_up) + " up");
        return true;
    }
    overruns(local_box(*holder, room->room, camera), "its room");

    auto covers = [&](const PixelBox& icon, const std::string& name) {
        // Boxes that lie apart give a negative width or height. Both must exceed the slack, so a
        // shared edge is no overlap. Ink from 10 to 50 and an icon from 40 to 80 overlap by 10 in
        // width.
        const float w = std::min(ink.right, icon.right) - std::max(ink.left, icon.left);
        const float h = std::min(ink.bottom, icon.bottom) - std::max(ink.top, icon.top);
        if (w > k_slack_pixels && h > k_slack_pixels) {
            fault(view, language, label, "covers " + name + " by " + pixels(w) + " x " + pixels(h));
        }
    };
    for (std::size_t i = 0; i < room->icons.size(); ++i) {
        covers(local_box(*holder, room->icons[i], camera), "the icon drawn in its holder");
    }
    for (const std::string& name : room->icon_children) {
        auto* top = const_cast<host::Node*>(holder);
        std::vector<host::Node*> icons;
        // A "." names the holder itself, a trailing star takes the direct children whose names
        // start with the prefix, and other names are looked up below the holder. A name that finds
        // nothing adds no fault.
        if (name == ".") {
            icons.push_back(top);
        } else if (!name.empty() && name.back() == '*') {
            const std::string prefix = name.substr(0, name.size() - 1);
            for (const auto& child : top->children()) {
                if (child->name().rfind(prefix, 0) == 0) {
                    icons.push_back(child.get());
                }
            }
        } else if (host::Node* found = top->find_in_children(name, true)) {
            icons.push_back(found);
        }
        for (host::Node* icon : icons) {
            if (!icon->active_in_hierarchy()) {
                continue;
            }
            std::vector<const host::SpriteRenderer*> sprites;
            std::vector<const host::TextLabel*> labels;
            if (name == ".") {
                // Only the holder's own sprite is taken here. Collecting its subtree would also
                // bring in everything else it holds.
                if (const auto* own = icon->get_component<host::SpriteRenderer>()) {
                    sprites.push_back(own);
                }
            } else {
                collect_drawn(*icon, sprites, labels);
            }
            for (const host::SpriteRenderer* sprite : sprites) {
                covers(sprite_box(*sprite, camera), "icon " + node_path(sprite->node()));
            }
            for (const host::TextLabel* other : labels) {
                // The label may sit inside the icon's subtree, and would otherwise be reported as
                // covering itself.
                if (other == &label) {
                    continue;
                }
                // The other label is placed with the same camera, so both ink boxes share one
                // pixel space.
                const std::optional<host::LabelPlacement> at =
                    m_layout.place(*other, camera, static_cast<int>(camera.surface_size().y));
                if (at) {
                    covers(ink_of(*at, *other), "label " + node_path(other->node()));
                }
            }
        }
    }
    return true;
}

} // namespace app_test
