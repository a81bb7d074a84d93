// The paint screen's tool buttons, the palette chooser and its three modes, the pens (drawn
// white so that the scene tints them with their colour) and the share targets.

#include "ui_art/button_base.h"
#include "ui_art/style.h"

#include <cmath>

namespace tools::ui_art {
namespace {

using namespace style;

// One row of the tool table. The name becomes part of two file names, while the node appears only
// in the purpose text of the index, so changing it does not affect a picture.
struct Tool {
    const char* name;
    const char* node;
    Glyph glyph;
};

// A white disc shaded in greys: tinted by the scene, it becomes a paint drop of the pen's
// colour with a darker rim.
void pen_disc(cairo_t* cr, int w, int h, double r) {
    const double cx = w / 2.0;
    // The disc is raised a little and its grey rim is set r * 0.06 below it, so the pair stays
    // roughly centred. With w = h = 112 and r = 40.32 the disc's centre is at y = 54.4 and the
    // rim's at 56.8.
    const double cy = h / 2.0 - r * 0.04;
    const Shape shape = [=](cairo_t* c) { circle(c, cx, cy, r); };
    soft_shadow(cr, shape, 0, r * 0.10, r * 0.22, hex(0x000000, 0.30));
    circle(cr, cx, cy + r * 0.06, r);
    set_color(cr, hex(0xb8b8b8));
    cairo_fill(cr);
    // The gradient runs from a small circle up and to the left of the centre out to the disc's
    // edge. It stays almost white for 70% of the way and then falls to 0.86, which makes the disc
    // look domed. Neutral greys leave the hue entirely to the tint.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 0.97, 0.97, 0.97);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.86, 0.86, 0.86);
    circle(cr, cx, cy, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern once it is the source, so this releases
    // only the one from its creation. Without it, each disc drawn would leak a pattern.
    cairo_pattern_destroy(p);
}

Asset pen_asset(std::string path, std::string purpose, bool selected) {
    Asset a;
    a.path = std::move(path);
    a.width = 112;
    a.height = 112;
    a.purpose = std::move(purpose);
    a.used_by = "paint screen palettes (tinted with the pen's colour by the scene)";
    // Both looks share one canvas size, so they can be swapped without moving anything. The
    // selected disc shrinks from a radius of 40.3 to 34.7 px to make room for the ring, whose 5.6
    // px line covers radii 45.9 to 51.5 and so stays within the 56 px half width.
    a.draw = [selected](cairo_t* cr, int w, int h) {
        if (!selected) {
            pen_disc(cr, w, h, w * 0.36);
            return;
        }
        pen_disc(cr, w, h, w * 0.31);
        circle(cr, w / 2.0, h / 2.0, w * 0.435);
        cairo_set_line_width(cr, w * 0.05);
        set_color(cr, hex(0xd0d0d0));
        cairo_stroke(cr);
        // A small check in grey, which the tint turns into a darker tone of the pen.
        cairo_move_to(cr, w * 0.40, h * 0.49);
        cairo_line_to(cr, w * 0.47, h * 0.56);
        cairo_line_to(cr, w * 0.61, h * 0.41);
        stroke_round(cr, w * 0.045, hex(0x8a8a8a));
    };
    return a;
}

} // namespace

void add_tools_and_palette(Catalogue& out) {
    const Tool tools[] = {
        {"bucket", "BucketButton", glyph::bucket},    {"brush", "BrushButton", glyph::brush},
        {"eraser", "EraseButton", glyph::eraser},     {"pattern", "PatternButton", glyph::pattern},
        {"spray", "WatterColorButton", glyph::spray}, {"sticker", "StickerButton", glyph::sticker},
    };
    // Each row yields two pictures of the same size, such as tools/bucket.png and
    // tools/bucket_selected.png. Adding a tool therefore takes one new row with a name not used
    // before.
    for (const auto& t : tools) {
        const std::string name = t.name;
        out.push_back(round_asset("tools/" + name + ".png", 144, ButtonLook{k_cream, k_ink},
                                  t.glyph, std::string("tool button, normal look (") + t.node + ")",
                                  "paint screen tool row"));
        out.push_back(round_asset("tools/" + name + "_selected.png", 144,
                                  ButtonLook{k_butter, k_ink}, t.glyph,
                                  std::string("tool button, selected look (") + t.node + ")",
                                  "paint screen tool row", true));
    }

    out.push_back(round_asset("palette/chooser.png", 184, ButtonLook{k_cream, k_ink},
                              glyph::palette, "palette chooser toggle (ColorPaletteChooserWrap)",
                              "paint screen"));
    out.push_back(round_asset("palette/mode_standard.png", 152, ButtonLook{k_cream, k_ink},
                              glyph::mode_standard, "standard palette mode (StandardButton)",
                              "paint screen, palette chooser"));
    out.push_back(round_asset("palette/mode_shades.png", 152, ButtonLook{k_cream, k_ink},
                              glyph::mode_shades, "shades palette mode (ShadesButton)",
                              "paint screen, palette chooser"));
    out.push_back(round_asset("palette/mode_mine.png", 152, ButtonLook{k_cream, k_ink},
                              glyph::mode_mine, "my palette mode (MyPalleteButton)",
                              "paint screen, palette chooser"));

    out.push_back(
        pen_asset("pens/pen.png", "pen and memory slot, idle look; filled my-palette slot", false));
    out.push_back(pen_asset("pens/pen_selected.png",
                            "pen and memory slot, selected look; selected my-palette slot", true));
    {
        Asset a;
        a.path = "pens/slot_empty.png";
        a.width = 112;
        a.height = 112;
        a.purpose = "empty my-palette slot: tap to mix a colour";
        a.used_by = "paint screen, my palette (tinted grey by the scene)";
        a.draw = [](cairo_t* cr, int w, int h) {
            const double cx = w / 2.0, cy = h / 2.0, r = w * 0.34;
            circle(cr, cx, cy, r);
            set_color(cr, hex(0xffffff, 0.85));
            cairo_fill(cr);
            // Dashes and gaps scale with the width: at 112 px they are 6.7 and 5.0 px, which gives
            // about 20 dashes round the circle.
            const double dash[] = {w * 0.06, w * 0.045};
            cairo_set_dash(cr, dash, 2, 0);
            // The fill above consumed the path, so the circle has to be laid down again for its
            // outline.
            circle(cr, cx, cy, r);
            cairo_set_line_width(cr, w * 0.035);
            set_color(cr, hex(0x9a9a9a));
            cairo_stroke(cr);
            // A count of zero turns dashing off. The setting would otherwise stay on the context
            // and break up the plus sign drawn next.
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_move_to(cr, cx, cy - r * 0.45);
            cairo_line_to(cr, cx, cy + r * 0.45);
            cairo_move_to(cr, cx - r * 0.45, cy);
            cairo_line_to(cr, cx + r * 0.45, cy);
            stroke_round(cr, w * 0.05, hex(0x9a9a9a));
        };
        out.push_back(a);
    }
}

void add_share_targets(Catalogue& out) {
    const struct {
        const char* name;
        Rgba face;
        Glyph glyph;
        const char* purpose;
    } targets[] = {
        {"like", k_sky, glyph::thumbs_up, "share to the first social app (FaceShareButton)"},
        {"chat", k_mint, glyph::chat, "share to the short-message app (TwitterShareButton)"},
        {"camera", k_rose, glyph::camera, "share to the photo app (InstagramButton)"},
        {"friends", k_lilac, glyph::people, "share to the friends network (VKShareButton)"},
        {"pin", k_peach, glyph::pin, "share to the pin board (PinterestButton)"},
        {"any_app", k_butter, glyph::share_nodes,
         "open the system share sheet (DefaultShareButton)"},
        {"save", k_mint, glyph::save, "save to the phone's gallery (SaveShareButton)"},
    };
    // The seven targets share one size and ink glyphs, and differ in face colour and glyph. The
    // name must be unique within the share folder, since it forms the path that render_all checks
    // for repeats; the purpose goes into the index.
    for (const auto& t : targets) {
        out.push_back(round_asset(std::string("share/") + t.name + ".png", 176,
                                  ButtonLook{t.face, k_ink}, t.glyph, t.purpose,
                                  "share screen, target strip"));
    }
}

} // namespace tools::ui_art
