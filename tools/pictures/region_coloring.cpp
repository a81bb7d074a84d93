/*
 * Colours line art region by region and, as a separate job, scales pictures down by exact
 * averaging. color_regions labels the connected patches between the dark lines, grows them into
 * the lines to learn which ones lie side by side, and then settles one colour per region in a
 * fixed order: background, seeds, small regions left white, solid zones, other zones, palette. The
 * arrays color_of and done, indexed by region label, carry the decisions along, and a mixed fill
 * reads them to keep clear of colours already given. Last, the colours are multiplied into the
 * art.
 */
#include "pictures/region_coloring.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <tuple>

namespace pictures {

namespace {

// r + g + b at or below this is line: the paint engine's binarisation at 1024 (0.4 of 765).
constexpr int k_line_sum = 306;
// How far from a point given in a recipe its region may start, in pixels at 1024.
constexpr int k_seed_reach = 8;

// Being negative, this cannot collide with a label, as labels count up from 0. Test for it before
// casting a label to an index.
constexpr int k_none = -1;

// Running totals of one region, gathered pixel by pixel while it is flooded. The area is in pixels
// of the line art, not in picture units.
struct Region {
    long long area = 0;
    double sum_x = 0;
    double sum_y = 0;
    bool at_edge = false;
    // The mean of the pixel centres, hence the half pixel: a lone pixel at x = 10 with unit 2
    // gives (10 + 0.5) * 2 = 21. It divides by the area, so the region must hold at least one
    // pixel. The centre of a crescent or a ring can lie outside the region itself.
    [[nodiscard]] Vec centre(double unit) const {
        return {(sum_x / static_cast<double>(area) + 0.5) * unit,
                (sum_y / static_cast<double>(area) + 0.5) * unit};
    }
};

// A label is an index into `regions`, and the per-region vectors further down (neighbours, chosen,
// color_of, done) use the same index.
struct Labels {
    std::vector<int> of;         // the region of each pixel, k_none on lines
    std::vector<Region> regions; // by label
};

// Scans for a pixel that is neither line nor labelled and floods its region from there, so labels
// follow the order in which regions are first met, row by row. Expects side * side pixels of four
// bytes each.
Labels label_regions(const std::vector<std::uint8_t>& rgba, int side) {
    const auto count = static_cast<std::size_t>(side) * side;
    Labels out;
    out.of.assign(count, k_none);
    std::vector<bool> line(count);
    for (std::size_t k = 0; k < count; ++k) {
        // The fourth byte is ignored. A grey of 102 in each channel sums to 306 and is still line,
        // while 103 sums to 309 and belongs to a region.
        line[k] = rgba[k * 4] + rgba[k * 4 + 1] + rgba[k * 4 + 2] <= k_line_sum;
    }
    // An explicit stack instead of recursion, because a region can cover almost the whole picture
    // and would nest calls that deep.
    std::vector<int> stack;
    for (std::size_t start = 0; start < count; ++start) {
        if (line[start] || out.of[start] != k_none) {
            continue;
        }
        const int label = static_cast<int>(out.regions.size());
        Region region;
        stack.assign(1, static_cast<int>(start));
        // A pixel is labelled when it is pushed, not when it is popped; otherwise several
        // neighbours could push it and its area would be counted more than once.
        out.of[start] = label;
        while (!stack.empty()) {
            const int k = stack.back();
            stack.pop_back();
            const int x = k % side;
            const int y = k / side;
            ++region.area;
            region.sum_x += x;
            region.sum_y += y;
            region.at_edge |= x == 0 || y == 0 || x == side - 1 || y == side - 1;
            // Only the four side neighbours count, so a line whose pixels touch just at their
            // corners still keeps two regions apart. The edge tests stop a step left or right from
            // wrapping into the row above or below.
            const int next[4] = {x > 0 ? k - 1 : -1, x + 1 < side ? k + 1 : -1,
                                 y > 0 ? k - side : -1, y + 1 < side ? k + side : -1};
            for (int q : next) {
                // For q = -1 this wraps to a huge index, which is harmless only because q >= 0 is
                // tested first below.
                const auto uq = static_cast<std::size_t>(q);
                if (q >= 0 && !line[uq] && out.of[uq] == k_none) {
                    out.of[uq] = label;
                    stack.push_back(q);
                }
            }
        }
        out.regions.push_back(region);
    }
    return out;
}

// Every line pixel takes the region nearest to it (in steps between neighbours), so that a
// line darkens the colours on both its sides and two regions meet where their lines part.
std::vector<int> spread_into_lines(const Labels& labels, int side) {
    // A breadth-first search started from all region pixels at once: the queue is both the work
    // list and the record of distance, as pixels join it in order of their steps from a region. In
    // a single row with region 0, three line pixels and region 1, the outer two go to their own
    // sides and the middle one to region 0, which was queued first. If the picture has no region
    // at all, everything stays k_none.
    std::vector<int> owner = labels.of;
    std::vector<int> queue;
    queue.reserve(owner.size());
    for (std::size_t k = 0; k < owner.size(); ++k) {
        if (owner[k] != k_none) {
            queue.push_back(static_cast<int>(k));
        }
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int k = queue[head];
        const int x = k % side;
        const int y = k / side;
        const int next[4] = {x > 0 ? k - 1 : -1, x + 1 < side ? k + 1 : -1, y > 0 ? k - side : -1,
                             y + 1 < side ? k + side : -1};
        for (int q : next) {
            if (q >= 0 && owner[static_cast<std::size_t>(q)] == k_none) {
                owner[static_cast<std::size_t>(q)] = owner[static_cast<std::size_t>(k)];
                queue.push_back(q);
            }
        }
    }
    return owner;
}

// Takes the owners after spreading, since on the raw labels a line pixel would separate regions
// and hardly any would touch.
std::vector<std::vector<int>> neighbours_of(const std::vector<int>& owner, int side,
                                            std::size_t regions) {
    std::vector<std::vector<int>> out(regions);
    auto link = [&out](int a, int b) {
        if (a != b && a != k_none && b != k_none) {
            out[static_cast<std::size_t>(a)].push_back(b);
            out[static_cast<std::size_t>(b)].push_back(a);
        }
    };
    // Looking right and down is enough: each touching pair of pixels is met once, and link records
    // it for both regions.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const auto k = static_cast<std::size_t>(y) * side + x;
            if (x + 1 < side) {
                link(owner[k], owner[k + 1]);
            }
            if (y + 1 < side) {
                link(owner[k], owner[k + static_cast<std::size_t>(side)]);
            }
        }
    }
    for (std::vector<int>& n : out) {
        // A shared border adds the same neighbour once per pixel pair. Without this, mix_groups
        // would count a long border as many neighbours.
        std::sort(n.begin(), n.end());
        n.erase(std::unique(n.begin(), n.end()), n.end());
    }
    return out;
}

// The region under a point, or the nearest one within reach.
int region_at(const Labels& labels, int side, Vec at) {
    const double unit = k_side / side;
    const int cx = static_cast<int>(at.x / unit);
    const int cy = static_cast<int>(at.y / unit);
    // The reach is converted to pixels of this picture: with a unit of 0.5 it is 8 / 0.5 = 16
    // pixels. It is at least 1, so a point on a thin line can still find a region in a very small
    // picture.
    const int reach = std::max(1, static_cast<int>(k_seed_reach / unit));
    for (int r = 0; r <= reach; ++r) {
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                // Visits only the rim of the square at distance r, the inside having been searched
                // in earlier rounds. Distance is thus the larger of the two offsets, and among
                // equals the first in row order wins.
                if (std::max(std::abs(dx), std::abs(dy)) != r) {
                    continue;
                }
                const int x = cx + dx;
                const int y = cy + dy;
                if (x < 0 || y < 0 || x >= side || y >= side) {
                    continue;
                }
                const int label = labels.of[static_cast<std::size_t>(y) * side + x];
                if (label != k_none) {
                    return label;
                }
            }
        }
    }
    return k_none;
}

// Gives each group (a list of regions) a colour that no neighbour of its regions has yet,
// groups in the order given; among the free colours the one least used so far (by `weight`),
// so that the colours spread evenly. With none free, the colour fewest neighbours have.
void mix_groups(const std::vector<std::vector<int>>& groups, const std::vector<long long>& weight,
                const std::vector<Rgb>& colors, const std::vector<std::vector<int>>& neighbours,
                std::vector<int>& chosen) {
    // `chosen` holds an index into `colors` per region, or -1. Entries set on entry count as
    // neighbours' colours but are changed only for regions in `groups`. With no colours it stays
    // untouched.
    if (colors.empty()) {
        return;
    }
    std::vector<long long> used(colors.size(), 0);
    std::vector<int> near(colors.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::fill(near.begin(), near.end(), 0);
        for (int region : groups[g]) {
            for (int n : neighbours[static_cast<std::size_t>(region)]) {
                // A neighbour still without a colour, including one in this same group, is -1 here
                // and does not count. A neighbour that touches two regions of the group counts
                // twice.
                const int c = chosen[static_cast<std::size_t>(n)];
                if (c >= 0 && c < static_cast<int>(colors.size())) {
                    ++near[static_cast<std::size_t>(c)];
                }
            }
        }
        // Fewest neighbours with the colour (none, when one is free), then the least used.
        std::size_t best = 0;
        for (std::size_t c = 1; c < colors.size(); ++c) {
            // With near = {1, 0, 0} and used = {0, 500, 300}, colour 2 wins: it is free like
            // colour 1 and less used. The strict comparison gives full ties to the colour listed
            // first.
            if (std::tie(near[c], used[c]) < std::tie(near[best], used[best])) {
                best = c;
            }
        }
        used[best] += weight[g];
        for (int region : groups[g]) {
            chosen[static_cast<std::size_t>(region)] = static_cast<int>(best);
        }
    }
}

// The repeats of a round pattern: regions that reach as near to `centre` and as far from it
// as each other (a wider piece of the same band, where two pieces ran together, still
// matches), inner groups first.
std::vector<std::vector<int>> ring_groups(const std::vector<int>& members, const Labels& labels,
                                          int side, Vec centre) {
    const double unit = k_side / side;
    // Starting values that the first pixel of a region replaces. Only the pixels of `labels.of`
    // are measured, so the lines around a piece do not add to its reach.
    std::vector<double> near(labels.regions.size(), 1e9);
    std::vector<double> far(labels.regions.size(), -1);
    std::vector<bool> wanted(labels.regions.size(), false);
    for (int r : members) {
        wanted[static_cast<std::size_t>(r)] = true;
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int r = labels.of[static_cast<std::size_t>(y) * side + x];
            if (r == k_none || !wanted[static_cast<std::size_t>(r)]) {
                continue;
            }
            const double d = length(Vec{(x + 0.5) * unit, (y + 0.5) * unit} - centre);
            near[static_cast<std::size_t>(r)] = std::min(near[static_cast<std::size_t>(r)], d);
            far[static_cast<std::size_t>(r)] = std::max(far[static_cast<std::size_t>(r)], d);
        }
    }
    std::vector<int> order = members;
    std::sort(order.begin(), order.end(), [&near](int a, int b) {
        const double na = near[static_cast<std::size_t>(a)];
        const double nb = near[static_cast<std::size_t>(b)];
        // Equal distances fall back to the label, so that the order, and with it the colouring,
        // does not hang on how the sort treats ties.
        return na != nb ? na < nb : a < b;
    });
    // A union-find over positions in `order`, not over labels. root shortens the chain as it
    // climbs.
    std::vector<int> parent(order.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&parent](int i) {
        while (parent[static_cast<std::size_t>(i)] != i) {
            i = parent[static_cast<std::size_t>(i)] =
                parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        }
        return i;
    };
    constexpr double k_same_reach = 4.0; // picture units
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto ri = static_cast<std::size_t>(order[i]);
        // As `order` is sorted by `near`, the scan can stop at the first piece too far out.
        // Joining is transitive: pieces with equal `far` and `near` of 100, 103 and 106 form one
        // group, though the first and last differ by 6.
        for (std::size_t j = i + 1;
             j < order.size() &&
             near[static_cast<std::size_t>(order[j])] - near[ri] <= k_same_reach;
             ++j) {
            if (std::abs(far[static_cast<std::size_t>(order[j])] - far[ri]) <= k_same_reach) {
                parent[static_cast<std::size_t>(root(static_cast<int>(j)))] =
                    root(static_cast<int>(i));
            }
        }
    }
    std::vector<std::vector<int>> groups;
    std::vector<int> group_of(order.size(), -1);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Groups are numbered when their first piece comes up in `order`, which is what puts the
        // inner ones first.
        const auto top = static_cast<std::size_t>(root(static_cast<int>(i)));
        if (group_of[top] < 0) {
            group_of[top] = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        groups[static_cast<std::size_t>(group_of[top])].push_back(order[i]);
    }
    return groups;
}

// Colours the regions of `members` (none coloured yet) from `colors` as `fill` says, keeping
// clear of the colours of their neighbours; `color_of` and `done` hold every region coloured
// so far.
void fill_members(const std::vector<int>& members, const std::vector<Rgb>& colors, ZoneFill fill,
                  Vec centre, const Labels& labels, double unit,
                  const std::vector<std::vector<int>>& neighbours, std::vector<Rgb>& color_of,
                  std::vector<bool>& done) {
    // The members then stay not done and keep the white that color_of started with.
    if (colors.empty() || members.empty()) {
        return;
    }
    // Neighbours coloured earlier count as colours of the list when they match one.
    std::vector<int> chosen(labels.regions.size(), -1);
    for (std::size_t r = 0; r < chosen.size(); ++r) {
        if (!done[r]) {
            continue;
        }
        const auto at = std::find(colors.begin(), colors.end(), color_of[r]);
        // Indices are only meaningful for this call's `colors`, so they are worked out anew each
        // time. A neighbour in a colour outside the list gets -1 and rules nothing out.
        chosen[r] = at == colors.end() ? -1 : static_cast<int>(at - colors.begin());
    }
    std::vector<std::vector<int>> groups;
    if (fill == ZoneFill::Solid) {
        // A solid fill takes the first colour only and does not look at the neighbours.
        for (int r : members) {
            color_of[static_cast<std::size_t>(r)] = colors.front();
            done[static_cast<std::size_t>(r)] = true;
        }
        return;
    }
    if (fill == ZoneFill::Rings) {
        // `unit` was k_side / side, so this recovers side; rounding matters because a result a
        // hair too low would otherwise lose a whole pixel.
        groups = ring_groups(members, labels, static_cast<int>(std::lround(k_side / unit)), centre);
    } else {
        std::vector<int> sorted = members;
        // Largest regions choose first, and the small ones then even out the areas.
        std::sort(sorted.begin(), sorted.end(), [&labels](int a, int b) {
            const long long sa = labels.regions[static_cast<std::size_t>(a)].area;
            const long long sb = labels.regions[static_cast<std::size_t>(b)].area;
            return sa != sb ? sa > sb : a < b;
        });
        for (int r : sorted) {
            groups.push_back({r});
        }
    }
    std::vector<long long> weight;
    for (const std::vector<int>& g : groups) {
        long long w = 0;
        for (int r : g) {
            // Rings balance by the number of pieces, other fills by the area covered.
            w += fill == ZoneFill::Rings ? 1 : labels.regions[static_cast<std::size_t>(r)].area;
        }
        weight.push_back(w);
    }
    mix_groups(groups, weight, colors, neighbours, chosen);
    for (int r : members) {
        const auto ur = static_cast<std::size_t>(r);
        // Each member was in a group, so mix_groups has given it an index.
        color_of[ur] = colors[static_cast<std::size_t>(std::max(0, chosen[ur]))];
        done[ur] = true;
    }
}

} // namespace

ColoredPicture color_regions(const std::vector<std::uint8_t>& line_art, int side,
                             const Recipe& recipe) {
    ColoredPicture out;
    const Labels labels = label_regions(line_art, side);
    const std::size_t count = labels.regions.size();
    const double unit = k_side / side;
    const std::vector<int> owner = spread_into_lines(labels, side);
    const std::vector<std::vector<int>> neighbours = neighbours_of(owner, side, count);

    std::vector<Rgb> color_of(count, k_white);
    std::vector<bool> done(count, false);
    // The background: the largest region that reaches the edge.
    int background = k_none;
    // With equal areas the region with the lower label stays.
    for (std::size_t r = 0; r < count; ++r) {
        if (labels.regions[r].at_edge &&
            (background == k_none ||
             labels.regions[r].area > labels.regions[static_cast<std::size_t>(background)].area)) {
            background = static_cast<int>(r);
        }
    }
    if (background != k_none) {
        color_of[static_cast<std::size_t>(background)] = recipe.background;
        done[static_cast<std::size_t>(background)] = true;
    }
    for (const Seed& seed : recipe.seeds) {
        const int r = region_at(labels, side, seed.at);
        if (r == k_none) {
            // A missed seed is reported and skipped; the picture is still finished, so the caller
            // has to look at `error`.
            out.error += "no region at (" + std::to_string(static_cast<int>(seed.at.x)) + ", " +
                         std::to_string(static_cast<int>(seed.at.y)) + ") ";
            continue;
        }
        // Seeds come after the background and may recolour it. When two seeds land in one region,
        // the later one wins.
        color_of[static_cast<std::size_t>(r)] = seed.color;
        done[static_cast<std::size_t>(r)] = true;
    }
    for (std::size_t r = 0; r < count; ++r) {
        // Marking is enough, as color_of is already white. A region with a seed is done by now and
        // keeps its colour however small it is.
        if (!done[r] && labels.regions[r].area < recipe.white_below) {
            done[r] = true;
        }
    }
    // Each zone takes the regions left whose centres it holds; the rest take the palette.
    std::vector<std::vector<int>> members(recipe.zones.size() + 1);
    for (std::size_t r = 0; r < count; ++r) {
        if (done[r]) {
            continue;
        }
        const Vec c = labels.regions[r].centre(unit);
        std::size_t z = 0;
        // Where zones overlap, the first one listed takes the region. Running off the end leaves z
        // at zones.size(), the extra last list meant for the palette.
        while (z < recipe.zones.size() && !recipe.zones[z].box.holds(c)) {
            ++z;
        }
        members[z].push_back(static_cast<int>(r));
    }
    // Solid zones first, so that mixed ones keep clear of their colours.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t z = 0; z < recipe.zones.size(); ++z) {
            const Zone& zone = recipe.zones[z];
            // Pass 0 takes the solid zones and pass 1 the others, each in recipe order.
            if ((zone.fill == ZoneFill::Solid) == (pass == 0)) {
                fill_members(members[z], zone.colors, zone.fill, zone.box.centre(), labels, unit,
                             neighbours, color_of, done);
            }
        }
    }
    fill_members(members.back(), recipe.palette, recipe.fill, {k_side / 2, k_side / 2}, labels,
                 unit, neighbours, color_of, done);

    // Lists each colour in use once, in the order of the region labels.
    for (const Rgb& c : color_of) {
        if (std::find(out.colors.begin(), out.colors.end(), c) == out.colors.end()) {
            out.colors.push_back(c);
        }
    }
    // The colours multiplied into the line art, each pixel by the region that owns it.
    out.rgba.resize(line_art.size());
    for (std::size_t k = 0; k < owner.size(); ++k) {
        // An owner is missing only when the whole picture is line, because otherwise the spreading
        // reaches every pixel. White then leaves the art as it is.
        const Rgb c = owner[k] == k_none ? k_white : color_of[static_cast<std::size_t>(owner[k])];
        const std::uint8_t* in = &line_art[k * 4];
        // Adding 127 rounds to the nearest value: 200 over a grey of 128 gives (25600 + 127) / 255
        // = 100. White art yields the colour itself and black stays 0, so soft line edges shade
        // smoothly.
        auto times = [](int a, int b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
        out.rgba[k * 4] = times(c.r, in[0]);
        out.rgba[k * 4 + 1] = times(c.g, in[1]);
        out.rgba[k * 4 + 2] = times(c.b, in[2]);
        out.rgba[k * 4 + 3] = 255;
    }
    return out;
}

// Averages by area, across first and then down. The fourth byte of the input is not read; the
// result is opaque.
std::vector<std::uint8_t> shrink(const std::vector<std::uint8_t>& rgba, int from, int to) {
    // In units where a source pixel is `to` wide and a target pixel `from` wide, every overlap
    // is a whole number, so the means are exact.
    struct Part {
        int source;
        int weight;
    };
    std::vector<std::vector<Part>> parts(static_cast<std::size_t>(to));
    for (int o = 0; o < to; ++o) {
        // For from = 3 and to = 2, target 0 spans 0..3 and takes source 0 with weight 2 and source
        // 1 with weight 1; target 1 spans 3..6 and takes sources 1 and 2 with weights 1 and 2. The
        // weights of a target always add up to `from`.
        const long long begin = static_cast<long long>(o) * from;
        const long long end = begin + from;
        for (auto i = static_cast<int>(begin / to);
             i < from && static_cast<long long>(i) * to < end; ++i) {
            const long long lo = std::max(begin, static_cast<long long>(i) * to);
            const long long hi = std::min(end, static_cast<long long>(i + 1) * to);
            if (hi > lo) {
                parts[static_cast<std::size_t>(o)].push_back({i, static_cast<int>(hi - lo)});
            }
        }
    }
    // Rows first, keeping the sums; then columns, dividing once by both weights.
    std::vector<long long> rows(static_cast<std::size_t>(from) * to * 3, 0);
    for (int y = 0; y < from; ++y) {
        for (int o = 0; o < to; ++o) {
            for (const Part& p : parts[static_cast<std::size_t>(o)]) {
                const std::size_t src = (static_cast<std::size_t>(y) * from + p.source) * 4;
                const std::size_t dst = (static_cast<std::size_t>(y) * to + o) * 3;
                for (int ch = 0; ch < 3; ++ch) {
                    rows[dst + ch] += static_cast<long long>(rgba[src + ch]) * p.weight;
                }
            }
        }
    }
    // The weights add up to `from` in each direction, hence the square. Adding half of it before
    // the division rounds to nearest.
    const long long total = static_cast<long long>(from) * from;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(to) * to * 4, 255);
    for (int oy = 0; oy < to; ++oy) {
        for (int x = 0; x < to; ++x) {
            long long sum[3] = {0, 0, 0};
            for (const Part& p : parts[static_cast<std::size_t>(oy)]) {
                const std::size_t src = (static_cast<std::size_t>(p.source) * to + x) * 3;
                for (int ch = 0; ch < 3; ++ch) {
                    sum[ch] += rows[src + ch] * p.weight;
                }
            }
            const std::size_t dst = (static_cast<std::size_t>(oy) * to + x) * 4;
            for (int ch = 0; ch < 3; ++ch) {
                out[dst + ch] = static_cast<std::uint8_t>((sum[ch] + total / 2) / total);
            }
        }
    }
    return out;
}

} // namespace pictures
