/*
 * Draws line art in black, white and grey on a cairo image surface. Points go through a transform
 * stack kept here, while cairo's own matrix holds just the scale from drawing units to pixels. Ink
 * lines are not cairo strokes: a path is placed, flattened to points, given a half width at each
 * point and filled as a ribbon of quads and discs. Clips live in cairo's saved state, apart from
 * the transforms, so each kind of push needs its own pop.
 */
#include "pictures/canvas.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

// Outlines facing this direction (down and to the right) are drawn heavier.
const Vec k_shadow = normalized({0.55, 0.85});

// The sign gives the direction of travel: with y pointing down, {0,0}, {1,0}, {1,1}, {0,1} runs
// clockwise on screen and gives +1.
double signed_area(const std::vector<Vec>& pts) {
    double a = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec& p = pts[i];
        const Vec& q = pts[(i + 1) % pts.size()];
        a += cross(p, q);
    }
    return a / 2;
}

void add_quad(cairo_t* cr, Vec a, Vec b, Vec c, Vec d) {
    // Every piece goes in with the same winding so that the union fills without holes.
    if (cross(b - a, c - a) + cross(c - a, d - a) < 0) {
        // The sum above is twice the quad's signed area. Swapping b and d walks the same quad the
        // other way round.
        std::swap(b, d);
    }
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_line_to(cr, d.x, d.y);
    cairo_close_path(cr);
}

void add_disc(cairo_t* cr, Vec c, double r) {
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the arc. The arc runs from +x towards +y, which is the positive direction that add_quad also
    // settles on.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * k_pi);
    cairo_close_path(cr);
}

// Adds the outline of a stroke along `pts` whose half width at each point is `half`: one quad
// per segment and a disc at each sharp corner and open end, all wound the same way.
void add_ribbon(cairo_t* cr, const std::vector<Vec>& pts, bool closed,
                const std::vector<double>& half) {
    // Needs at least two points, and as many half widths as points; with no points, n - 1 would
    // wrap round.
    std::size_t n = pts.size();
    std::size_t segs = closed ? n : n - 1;
    std::vector<Vec> dir(segs);
    for (std::size_t i = 0; i < segs; ++i) {
        dir[i] = normalized(pts[(i + 1) % n] - pts[i]);
    }
    // At smooth points neighbouring quads share a mitred edge; at sharp corners each keeps its
    // own edge and a disc fills the gap.
    std::vector<Vec> normal(n);
    std::vector<bool> corner(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        bool has_in = closed || i > 0;
        bool has_out = closed || i + 1 < n;
        // At an open end the missing direction is taken from the one segment there, so the edge is
        // square to it.
        Vec d_in = has_in ? dir[(i + segs - 1) % segs] : dir[0];
        Vec d_out = has_out ? dir[i % segs] : dir[segs - 1];
        Vec nv = normalized(perp(d_in) + perp(d_out));
        // This is the cosine of half the turn, so a point counts as a corner when the line turns
        // by more than 32 degrees. A turn of 80 degrees gives 0.77, below cos(16) = 0.96, and gets
        // a disc. Elsewhere the normal is lengthened by 1 / cos_half to keep the ribbon's full
        // width through the bend.
        double cos_half = dot(nv, perp(d_out));
        corner[i] = cos_half < std::cos(deg(16));
        normal[i] = corner[i] ? perp(d_out) : nv * (1.0 / std::max(cos_half, 0.5));
    }
    for (std::size_t i = 0; i < segs; ++i) {
        std::size_t j = (i + 1) % n;
        Vec na = corner[i] ? perp(dir[i]) : normal[i];
        Vec nb = corner[j] ? perp(dir[i]) : normal[j];
        add_quad(cr, pts[i] + na * half[i], pts[j] + nb * half[j], pts[j] - nb * half[j],
                 pts[i] - na * half[i]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (corner[i] || (!closed && (i == 0 || i + 1 == n))) {
            add_disc(cr, pts[i], half[i]);
        }
    }
}

} // namespace

Canvas::Canvas(int pixels, double min_line_px, double line_offset_px)
    : m_pixels(pixels), m_scale(pixels / k_side), m_min_line_px(min_line_px),
      m_line_offset_px(line_offset_px) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
    m_cr = cairo_create(m_surface);
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_paint(m_cr);
    cairo_scale(m_cr, m_scale, m_scale);
    cairo_set_tolerance(m_cr, 0.05);
    // The identity stays at the bottom of the stack, and pop() refuses to remove it, so there is a
    // transform to read even after one pop too many.
    m_transforms.push_back(Affine{});
}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void Canvas::push(const Affine& t) {
    m_transforms.push_back(m_transforms.back().then_after(t));
}

void Canvas::pop() {
    if (m_transforms.size() > 1) {
        m_transforms.pop_back();
    }
}

void Canvas::emit(const Path& p) {
    emit_placed(p.transformed(m_transforms.back()));
}

void Canvas::emit_placed(const Path& p) {
    cairo_new_path(m_cr);
    for (const SubPath& s : p.subs()) {
        cairo_move_to(m_cr, s.start.x, s.start.y);
        for (const Piece& piece : s.pieces) {
            cairo_curve_to(m_cr, piece.c1.x, piece.c1.y, piece.c2.x, piece.c2.y, piece.to.x,
                           piece.to.y);
        }
        if (s.closed) {
            cairo_close_path(m_cr);
        }
    }
}

double Canvas::min_width_units() const {
    return m_min_line_px / m_scale;
}

double Canvas::line_units(double width) const {
    // Offset and minimum are in pixels and are converted to units here. With a scale of 0.5, an
    // offset of 1 and a minimum of 2 pixels, a width of 1 becomes 3 and is raised to 4, while a
    // width of 5 becomes 7.
    return std::max(width + m_line_offset_px / m_scale, min_width_units());
}

void Canvas::push_clip(const Path& p) {
    // Saves the state that pop_clip() brings back. A nested clip can only narrow the one around
    // it.
    cairo_save(m_cr);
    emit(p);
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(m_cr);
}

void Canvas::pop_clip() {
    cairo_restore(m_cr);
}

void Canvas::fill(const Path& p, double grey) {
    emit(p);
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(m_cr, grey, grey, grey);
    cairo_fill(m_cr);
}

void Canvas::fill_union(const std::vector<Path>& parts, double grey) {
    Path all;
    for (const Path& p : parts) {
        // Orientation is settled after placing, since a mirroring transform reverses it. With one
        // shared direction the winding rule fills overlaps, which even-odd would turn into holes.
        all.add(p.transformed(m_transforms.back()).oriented());
    }
    emit_placed(all);
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgb(m_cr, grey, grey, grey);
    cairo_fill(m_cr);
}

void Canvas::dot(Vec c, double r) {
    Vec at = m_transforms.back().apply(c);
    // The minimum line width serves as a radius here, so the smallest dot is two such widths
    // across.
    double rr = std::max(r * m_transforms.back().scale(), min_width_units());
    cairo_new_path(m_cr);
    add_disc(m_cr, at, rr);
    cairo_set_source_rgb(m_cr, 0, 0, 0);
    cairo_fill(m_cr);
}

void Canvas::ink(const Path& p, double width, double vary) {
    const Affine& t = m_transforms.back();
    double base = width * t.scale();
    // The phase depends on how many strokes came before, so adding or removing one shifts the
    // waver of those that follow.
    double phase = 1.7 * (m_strokes++);
    cairo_new_path(m_cr);
    Path placed = p.transformed(t);
    std::vector<std::vector<Vec>> flat = placed.flatten(0.15 / m_scale);
    for (std::size_t k = 0; k < flat.size(); ++k) {
        std::vector<Vec>& pts = flat[k];
        bool closed = placed.subs()[k].closed;
        if (!closed && pts.size() > 2 && distance(pts.front(), pts.back()) < 1e-6) {
            // An open curve that ends where it began is drawn as a ring.
            pts.pop_back();
            closed = true;
        }
        if (pts.size() < 2) {
            continue;
        }
        std::vector<double> half = half_widths(pts, closed, base, t.scale(), vary, phase);
        add_ribbon(m_cr, pts, closed, half);
    }
    // Quads and discs overlap at the joints, and the winding rule merges them into one solid line.
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgb(m_cr, 0, 0, 0);
    cairo_fill(m_cr);
}

std::vector<double> Canvas::half_widths(const std::vector<Vec>& pts, bool closed, double base,
                                        double scale, double vary, double phase) const {
    std::size_t n = pts.size();
    // Turns the normals outwards whichever way the outline was drawn, so the shading below does
    // not depend on point order.
    double outward = closed && signed_area(pts) > 0 ? -1.0 : 1.0;
    // Arc length along the polyline, for the tapering of open strokes.
    std::vector<double> along(n, 0.0);
    for (std::size_t i = 1; i < n; ++i) {
        along[i] = along[i - 1] + distance(pts[i - 1], pts[i]);
    }
    double total = along[n - 1];
    // The taper takes 35% of the stroke at each end, up to 60 scaled units: at scale 1 a length of
    // 100 tapers over 35, and one of 300 over 60.
    double taper = std::min(total * 0.35, 60.0 * scale);
    std::vector<double> half(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec d_in = normalized(pts[i] - pts[i > 0 ? i - 1 : (closed ? n - 1 : 0)]);
        Vec d_out = normalized(pts[i + 1 < n ? i + 1 : (closed ? 0 : n - 1)] - pts[i]);
        if (i == 0 && !closed) {
            d_in = d_out;
        }
        if (i + 1 == n && !closed) {
            d_out = d_in;
        }
        Vec nv = normalized(perp(d_in) + perp(d_out));
        double f = 1.0;
        if (closed) {
            // Heavier where the outline faces away from the light, lighter where it faces it.
            double facing = pictures::dot(nv * outward, k_shadow);
            // Ranges from 0.72 facing the light, through 0.82 side on, to 1.24 facing away.
            f = 0.82 + 0.42 * std::max(0.0, facing) - 0.1 * std::max(0.0, -facing);
        } else {
            // Open strokes thin toward both ends, as a brush lifts off the paper.
            double s = along[i];
            f = 0.35 + 0.65 * smoothstep(0, taper, s) * smoothstep(0, taper, total - s);
            f = f * (1.0 + 0.12 * std::max(0.0, pictures::dot(perp(d_out), k_shadow)));
        }
        // A slow waver along the line, different for every stroke.
        f *= 1.0 + 0.05 * std::sin(along[i] / (45.0 * scale) + phase);
        // A vary of 0 gives an even line and 1 the full effect; at 0.4 an end factor of 0.35
        // becomes 0.74. The minimum width is applied after this, so thin ends stay visible.
        f = 1.0 + (f - 1.0) * vary;
        half[i] = line_units(base * f) / 2;
    }
    return half;
}

std::vector<std::uint8_t> Canvas::rgba() const {
    // Cairo must finish pending drawing before its pixels are read directly. Rows are then found
    // by stride, which may be larger than the width times 4.
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(m_pixels) * m_pixels * 4);
    for (int y = 0; y < m_pixels; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < m_pixels; ++x) {
            // Each pixel is one 32-bit word with green in bits 8 to 15. Red, green and blue are
            // equal because just greys are drawn, so one channel is enough.
            auto grey = static_cast<std::uint8_t>((row[x] >> 8) & 0xFF);
            std::size_t k = (static_cast<std::size_t>(y) * m_pixels + x) * 4;
            out[k] = grey;
            out[k + 1] = grey;
            out[k + 2] = grey;
            out[k + 3] = 255;
        }
    }
    return out;
}

} // namespace pictures
