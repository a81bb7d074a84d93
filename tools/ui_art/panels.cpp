// Cards and panels: dialog backgrounds (drawn at their sizes), the settings dialog's
// backgrounds for one to six entries, the toast, the loading bar, the tab bar, the paint
// screen's palette tray, shade panel and footer, and the frames of pictures and effects.

#include "ui_art/button_base.h"
#include "ui_art/style.h"

#include <cmath>

namespace tools::ui_art {
namespace {

using namespace style;

// A dialog card: cream paper with a white edge, a peach band across the top for the title
// with a soft wave at its lower edge, and a few paint dots for cheer.
void dialog_card(cairo_t* cr, int w, int h, Rgba band) {
    // The margin is uneven, 14.4 px above the card and 33.6 px below, which leaves the larger
    // space under it for the shadow. The height must stay well above 2 * m, or nothing is left for
    // the card.
    const double m = 24; // room for the shadow
    const double x = m, y = m * 0.6, cw = w - 2 * m, ch = h - 2 * m;
    const double r = 64;
    const Shape card = [=](cairo_t* c) { rounded_rect(c, x, y, cw, ch, r); };
    soft_shadow(cr, card, 0, 10, 22, k_shadow);
    card(cr);
    set_color(cr, k_white);
    cairo_fill(cr);
    const double inset = 10;
    cairo_save(cr);
    // The radius shrinks by the same 10 px as the outline, from 64 to 54, so both curves share a
    // centre and the white edge keeps an even width round the corners.
    rounded_rect(cr, x + inset, y + inset, cw - 2 * inset, ch - 2 * inset, r - inset);
    // Preserving the path lets the cream fill reuse it. The clip stays on for the band, which
    // starts at the card's outer corner and relies on it for rounded top corners and for leaving
    // the white edge uncovered.
    cairo_clip_preserve(cr);
    set_color(cr, k_cream);
    cairo_fill(cr);
    // Title band with a wave.
    const double band_h = std::min(150.0, ch * 0.26);
    // The band is capped at 150 px but shrinks on low cards: a 640 px picture has ch = 592, and
    // 0.26 * 592 = 153.9 becomes 150, while a 560 px one has ch = 512 and a band of 133.1.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + cw, y);
    cairo_line_to(cr, x + cw, y + band_h);
    const int waves = 6;
    const double step = cw / waves;
    // The path stands at the right end here, so the waves run from right to left. The last one, i
    // = 1, ends at x, and closing the path then draws the left side.
    for (int i = waves; i > 0; --i) {
        const double x1 = x + (i - 1) * step;
        // The control points lie 14 px below and then 14 px above the edge, which bends the curve
        // by about 4 px each way. The slopes of neighbouring pieces nearly match where they meet,
        // so the joins look smooth.
        cairo_curve_to(cr, x1 + step * 0.66, y + band_h + 14, x1 + step * 0.33, y + band_h - 14, x1,
                       y + band_h);
    }
    cairo_close_path(cr);
    set_color(cr, band);
    cairo_fill(cr);
    cairo_restore(cr);
    // Paint dots along the lower edge.
    const Rgba dots[] = {k_paint_red, k_paint_yellow, k_paint_green, k_paint_blue, k_paint_purple};
    for (int i = 0; i < 5; ++i) {
        circle(cr, w / 2.0 + (i - 2) * 30, y + ch - 34, 7);
        set_color(cr, fade(dots[i], 0.75));
        cairo_fill(cr);
    }
}

// A pill-shaped panel with a soft shadow.
void soft_pill(cairo_t* cr, int w, int h, Rgba face, double shadow) {
    // The shadow size is also the margin. A 660 x 104 picture with 14 gets a pill of 632 x 76 at
    // (14, 8.4). With 0 the pill fills the canvas and has no shadow, and h must be more than twice
    // the value for a pill to remain.
    const double m = shadow;
    const Shape s = [=](cairo_t* c) {
        rounded_rect(c, m, m * 0.6, w - 2 * m, h - 2 * m, (h - 2 * m) / 2.0);
    };
    if (shadow > 0) {
        soft_shadow(cr, s, 0, shadow * 0.4, shadow * 0.8, k_shadow);
    }
    s(cr);
    set_color(cr, face);
    cairo_fill(cr);
}

// A rounded panel with a gentle top-lit face and a darker rim along its bottom.
void panel(cairo_t* cr, int w, int h, double r, Rgba face) {
    const double m = 18;
    const Shape s = [=](cairo_t* c) { rounded_rect(c, m, m * 0.6, w - 2 * m, h - 2 * m, r); };
    soft_shadow(cr, s, 0, 6, 14, k_shadow);
    // Cairo's save and restore cover the transform but not the path, so the outline stays 6 px
    // lower after the restore. This rim has to be filled first: the face then covers all of it but
    // the strip showing below.
    cairo_save(cr);
    cairo_translate(cr, 0, 6);
    s(cr);
    cairo_restore(cr);
    set_color(cr, lip_of(face));
    cairo_fill(cr);
    s(cr);
    fill_vertical(cr, m, h - m, mix(face, k_white, 0.4), face);
}

// A frame: a white rounded ring with a shadow, its middle left clear for a picture.
void frame(cairo_t* cr, int w, int h, double border, double r, Rgba color) {
    const double m = 14;
    // Both edges form one path, and the hole comes from cairo's default winding rule: where two
    // outlines of opposite direction overlap, the count is zero and nothing is filled. A 500 x 500
    // picture with a border of 26 gets an opening of 420 x 420 at (40, 34.4), slightly above the
    // middle of the canvas.
    const Shape ring = [=](cairo_t* c) {
        rounded_rect(c, m, m * 0.6, w - 2 * m, h - 2 * m, r);
        cairo_new_sub_path(c);
        cairo_save(c);
        // The inner edge, wound the other way so that the middle stays empty.
        const double ix = m + border, iy = m * 0.6 + border;
        const double iw = w - 2 * m - 2 * border, ih = h - 2 * m - 2 * border;
        // Taking the border off the outer radius keeps the ring's width even round the corners,
        // for example 44 - 26 = 18. The floor of 4 guards against a border about as wide as the
        // radius or wider, which would give a tiny or negative radius.
        const double ir = std::max(4.0, r - border);
        cairo_move_to(c, ix + ir, iy);
        cairo_arc_negative(c, ix + ir, iy + ir, ir, -M_PI / 2, -M_PI);
        cairo_arc_negative(c, ix + ir, iy + ih - ir, ir, M_PI, M_PI / 2);
        cairo_arc_negative(c, ix + iw - ir, iy + ih - ir, ir, M_PI / 2, 0);
        cairo_arc_negative(c, ix + iw - ir, iy + ir, ir, 0, -M_PI / 2);
        cairo_close_path(c);
        cairo_restore(c);
    };
    soft_shadow(cr, ring, 0, 5, 10, k_shadow);
    ring(cr);
    set_color(cr, color);
    cairo_fill(cr);
}

} // namespace

// Entries of one folder must stay together, since index_text starts a new heading whenever the
// folder changes. Paths must be unique across the catalogue, because render_all fails on a
// repeated one. The drawings do not run here: render_all calls them later with the width and
// height given beside them.
void add_panels(Catalogue& out) {
    out.push_back(make("dialogs/confirm.png", 920, 640, "background of a yes/no question",
                       "start-over, clear-palette and quit dialogs",
                       [](cairo_t* cr, int w, int h) { dialog_card(cr, w, h, k_peach); }));
    out.push_back(make("dialogs/notice.png", 920, 560, "background of a notice with one button",
                       "low-storage dialog",
                       [](cairo_t* cr, int w, int h) { dialog_card(cr, w, h, k_butter); }));
    out.push_back(make("dialogs/continue.png", 920, 780,
                       "background of the continue-or-start-over question",
                       "continue-or-start-over dialog",
                       [](cairo_t* cr, int w, int h) { dialog_card(cr, w, h, k_mint); }));
    out.push_back(make("dialogs/rate.png", 920, 880, "background of the rating questions",
                       "rate dialog and first rating question", [](cairo_t* cr, int w, int h) {
                           dialog_card(cr, w, h, k_butter);
                           // A row of stars across the band.
                           for (int i = 0; i < 5; ++i) {
                               // At w = 920 the centres are 268, 364, 460, 556 and 652. They sit
                               // on the title band, which spans 14.4 to 164.4 at this height, so
                               // the fixed y of 92 depends on the band's position.
                               const double cx = w / 2.0 + (i - 2) * 96;
                               draw_glyph(cr, cx, 92 - (i == 2 ? 8 : 0), i == 2 ? 96 : 80,
                                          glyph::star, Pen{k_paint_yellow, k_butter});
                           }
                       }));
    out.push_back(make("dialogs/colour_picker.png", 980, 1440, "background of the colour picker",
                       "colour picker dialog",
                       [](cairo_t* cr, int w, int h) { dialog_card(cr, w, h, k_lilac); }));
    for (int n = 1; n <= 8; ++n) {
        // Heights run from 490 for n = 1 to 1680 for n = 8. Only n = 1 gets a lower title band,
        // 0.26 * 442 = 114.9 px; from n = 2 the cap of 150 applies. File names count from one but
        // the used-by text counts from zero, so settings_1.png is listed with backgrounds 0.
        const int h = 320 + 170 * n;
        out.push_back(make("dialogs/settings_" + std::to_string(n) + ".png", 920, h,
                           "settings background for " + std::to_string(n) +
                               (n == 1 ? " visible entry" : " visible entries"),
                           "settings dialog (backgrounds " + std::to_string(n - 1) + ")",
                           [](cairo_t* cr, int w, int hh) { dialog_card(cr, w, hh, k_lilac); }));
    }
    out.push_back(make("dialogs/toast.png", 820, 150, "short notice at the bottom of the screen",
                       "saved-to-gallery and offline notices", [](cairo_t* cr, int w, int h) {
                           soft_pill(cr, w, h, fade(k_ink, 0.92), 16);
                       }));

    out.push_back(make("loading/bar_frame.png", 880, 104, "loading bar, empty (EmptyImage)",
                       "start scene", [](cairo_t* cr, int w, int h) {
                           soft_pill(cr, w, h, k_white, 14);
                           // This trough measures 828 x 50, exactly the size of bar_fill.png, so
                           // the fill covers it when placed at (26, 20). The two sizes have to
                           // change together.
                           rounded_rect(cr, 26, 20, w - 52, h - 54, (h - 54) / 2.0);
                           set_color(cr, mix(k_cream, k_ink, 0.10));
                           cairo_fill(cr);
                       }));
    out.push_back(make("loading/bar_fill.png", 828, 50,
                       "loading bar, filled part, cut by the fill amount (FilledImage)",
                       "start scene", [](cairo_t* cr, int w, int h) {
                           rounded_rect(cr, 0, 0, w, h, h / 2.0);
                           fill_vertical(cr, 0, h, mix(k_accent, k_white, 0.25), k_accent);
                           cairo_save(cr);
                           rounded_rect(cr, 0, 0, w, h, h / 2.0);
                           cairo_clip(cr);
                           // Stripes are 20 px wide with 24 px gaps and lean right by the full
                           // height, which is 45 degrees. Starting at -h puts the top of the first
                           // one at x = 0; starting at 0 would leave the left end bare. The clip
                           // cuts them at the round ends.
                           for (double x = -h; x < w + h; x += 44) {
                               cairo_move_to(cr, x, h);
                               cairo_line_to(cr, x + 20, h);
                               cairo_line_to(cr, x + 20 + h, 0);
                               cairo_line_to(cr, x + h, 0);
                               cairo_close_path(cr);
                           }
                           set_color(cr, fade(k_white, 0.16));
                           cairo_fill(cr);
                           rounded_rect(cr, h * 0.4, h * 0.14, w - h * 0.8, h * 0.2, h * 0.1);
                           set_color(cr, fade(k_white, 0.35));
                           cairo_fill(cr);
                           cairo_restore(cr);
                       }));
    out.push_back(make("loading/splash.png", 440, 440,
                       "picture shown once the continue button is tapped (additionalLoaderImage)",
                       "start scene", [](cairo_t* cr, int w, int h) {
                           round_button(cr, w, h, ButtonLook{k_cream, k_ink}, glyph::palette);
                       }));

    const struct {
        const char* name;
        Glyph glyph;
        const char* node;
        const char* used;
    } tabs[] = {
        {"library", glyph::book, "LibraryButton", "library and my works screens"},
        {"my_works", glyph::picture, "MyWorksButton", "library and my works screens"},
        {"inspiration", glyph::bulb, "InspirationButton", "my works screen"},
    };
    for (const auto& t : tabs) {
        // The glyph is copied into the drawing because that runs after this function has returned,
        // when the table and the loop variable no longer exist. Capturing t by reference would
        // leave it dangling.
        out.push_back(
            make(std::string("tabs/") + t.name + ".png", 340, 150,
                 std::string("tab, icon at the left and room for its label (") + t.node + ")",
                 t.used, [glyph = t.glyph](cairo_t* cr, int w, int h) {
                     soft_pill(cr, w, h, k_cream, 12);
                     draw_glyph(cr, 84, h / 2.0 - 4, 112, glyph, Pen{k_ink, k_cream});
                 }));
    }
    out.push_back(make("tabs/marker.png", 340, 150, "selection marker of the current tab",
                       "library and my works screens (tab child 1)", [](cairo_t* cr, int w, int h) {
                           // The canvas matches the tabs' 340 x 150, so the marker can lie over
                           // one of them. Half of the 7 px line falls outside this outline, which
                           // brings its outer edge to within 2 px of the tab's own pill.
                           rounded_rect(cr, 14, 9, w - 28, h - 30, (h - 30) / 2.0);
                           set_color(cr, fade(k_accent, 0.14));
                           cairo_fill_preserve(cr);
                           cairo_set_line_width(cr, 7);
                           set_color(cr, k_accent);
                           cairo_stroke(cr);
                       }));
    out.push_back(make("tabs/bar.png", 1060, 190, "the strip behind the tabs",
                       "library and my works screens",
                       [](cairo_t* cr, int w, int h) { panel(cr, w, h, 70, k_peach); }));

    out.push_back(make("panels/palette_tray.png", 1080, 640,
                       "tray behind the palette pages, arrows and tools", "paint screen",
                       [](cairo_t* cr, int w, int h) {
                           panel(cr, w, h, 64, k_peach);
                           rounded_rect(cr, 44, 40, w - 88, h - 110, 44);
                           set_color(cr, fade(k_cream, 0.85));
                           cairo_fill(cr);
                       }));
    out.push_back(make("panels/shade_panel.png", 1080, 300, "the shade slider panel (testZaAnim)",
                       "paint screen",
                       [](cairo_t* cr, int w, int h) { panel(cr, w, h, 60, k_sky); }));
    out.push_back(make("panels/footer.png", 660, 104,
                       "label plate under the palette (footerObject)", "paint screen",
                       [](cairo_t* cr, int w, int h) { soft_pill(cr, w, h, k_white, 14); }));
    out.push_back(make("panels/scroller.png", 180, 44,
                       "handle shown when the shade panel is up (scroller)", "paint screen",
                       [](cairo_t* cr, int w, int h) {
                           rounded_rect(cr, 10, 10, w - 20, h - 20, (h - 20) / 2.0);
                           set_color(cr, fade(k_ink, 0.45));
                           cairo_fill(cr);
                       }));
    out.push_back(make("panels/divider.png", 1000, 16, "divider line (divider, lineDivider)",
                       "library, my works, photo effects and share screens",
                       [](cairo_t* cr, int w, int h) {
                           // At w = 1000 this places 36 dots, from x = 12 to x = 992. The bound of
                           // w - 6 keeps the last dot, whose radius is 5, inside the canvas.
                           for (double x = 12; x < w - 6; x += 28) {
                               circle(cr, x, h / 2.0, 5);
                           }
                           set_color(cr, fade(k_accent, 0.45));
                           cairo_fill(cr);
                       }));

    out.push_back(make(
        "frames/library_box.png", 500, 500, "card behind a picture's thumbnail (PaintsBoxes n)",
        "library screen", [](cairo_t* cr, int w, int h) {
            const Shape s = [=](cairo_t* c) { rounded_rect(c, 16, 10, w - 32, h - 34, 44); };
            soft_shadow(cr, s, 0, 8, 16, k_shadow);
            s(cr);
            set_color(cr, k_white);
            cairo_fill(cr);
            rounded_rect(cr, 24, 18, w - 48, h - 50, 36);
            cairo_set_line_width(cr, 4);
            set_color(cr, fade(k_peach, 0.9));
            cairo_stroke(cr);
        }));
    out.push_back(make("frames/work_tile.png", 500, 500,
                       "frame laid over a work's picture (my works tile)", "my works screen",
                       [](cairo_t* cr, int w, int h) { frame(cr, w, h, 26, 44, k_white); }));
    out.push_back(round_asset("frames/delete_badge.png", 112, ButtonLook{k_accent, k_white},
                              glyph::trash, "delete icon on a work (DeleteFromMyWorks-a/k)",
                              "my works screen, delete mode"));
    out.push_back(make("frames/effect_frame.png", 250, 250,
                       "frame of an effect preview, white; tinted light blue when chosen",
                       "photo effects screen (Filter n, child 0)",
                       [](cairo_t* cr, int w, int h) { frame(cr, w, h, 14, 30, k_white); }));
    // With a border of 22 the opening is 928 x 928 at (36, 30.4), so a picture behind it must
    // cover at least that area to leave no gap.
    out.push_back(make("frames/big_picture.png", 1000, 1000, "frame around the large picture",
                       "photo effects and share screens",
                       [](cairo_t* cr, int w, int h) { frame(cr, w, h, 22, 56, k_white); }));
}

} // namespace tools::ui_art
