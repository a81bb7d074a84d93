/*
 * Examines rendered line art, held as RGBA bytes, for faults that would spoil it as a picture
 * whose regions are tapped. Pixels are split by darkness into lines and the rest, and flood fills
 * then group them into regions and line blobs. One function blackens very small pockets in place,
 * one reports on a single image, one matches the regions of the 1024 and 512 renderings, and one
 * turns a report into text. They share the same size-dependent limits, so a pixel that counts as
 * line in one counts as line in the others.
 */
#include "pictures/check.h"

#include <algorithm>
#include <cstdio>

namespace pictures {

namespace {

struct Limits {
    int line_sum;   // r + g + b at or below this is a line pixel
    int min_region; // smallest region a finger can tap
    int min_speck;  // smallest line blob that is drawn on purpose
    int reach;      // how far grey anti-aliasing may lie from a line pixel
};

// Small renderings get a far more generous line threshold: a grey of 150 sums to 450, which is
// line at 512 but not at 1024. The pixel counts shrink as well, since the same shape covers about
// a quarter as many pixels at half the side.
Limits limits_for(int side) {
    if (side >= 1024) {
        return {306, 60, 40, 3};
    }
    return {650, 15, 10, 2};
}

} // namespace

// Flood-fills every non-line region and paints those of at most max_pixels black, leaving alpha
// alone. Returns how many were filled. The buffer must hold side * side * 4 bytes, and only red is
// read, so the picture has to be grey.
int seal_pinholes(std::vector<std::uint8_t>& rgba, int side, int max_pixels) {
    Limits lim = limits_for(side);
    auto count = static_cast<std::size_t>(side) * side;
    std::vector<std::uint8_t> seen(count, 0);
    for (std::size_t k = 0; k < count; ++k) {
        // Line pixels start out as seen, so one array serves both as the wall that stops the fill
        // and as the record of visited pixels.
        seen[k] = rgba[k * 4] * 3 <= lim.line_sum;
    }
    std::vector<int> pocket;
    std::vector<int> stack;
    int sealed = 0;
    for (std::size_t start = 0; start < count; ++start) {
        if (seen[start]) {
            continue;
        }
        pocket.clear();
        stack.assign(1, static_cast<int>(start));
        seen[start] = 1;
        while (!stack.empty()) {
            int k = stack.back();
            stack.pop_back();
            pocket.push_back(k);
            int x = k % side;
            int y = k / side;
            // A neighbour beyond the edge becomes -1. Without the test on x, the fill would wrap
            // round: at side 1024, pixel 1023 would lead on to 1024, the start of the next row.
            const int next[4] = {x > 0 ? k - 1 : -1, x + 1 < side ? k + 1 : -1,
                                 y > 0 ? k - side : -1, y + 1 < side ? k + side : -1};
            for (int q : next) {
                if (q >= 0 && !seen[static_cast<std::size_t>(q)]) {
                    // Marked when pushed, not when popped, so no pixel can enter the stack twice.
                    seen[static_cast<std::size_t>(q)] = 1;
                    stack.push_back(q);
                }
            }
        }
        if (static_cast<int>(pocket.size()) <= max_pixels) {
            ++sealed;
            for (int k : pocket) {
                for (int ch = 0; ch < 3; ++ch) {
                    rgba[static_cast<std::size_t>(k) * 4 + static_cast<std::size_t>(ch)] = 0;
                }
            }
        }
    }
    return sealed;
}

// Works in three passes over the same line mask: regions between lines, blobs of line, then grey
// pixels too far from a line. It reads the image without changing it.
CheckReport check_picture(const std::vector<std::uint8_t>& rgba, int side) {
    Limits lim = limits_for(side);
    auto count = static_cast<std::size_t>(side) * side;
    std::vector<std::uint8_t> line(count);
    std::vector<std::uint8_t> white(count);
    for (std::size_t k = 0; k < count; ++k) {
        int sum = rgba[k * 4] + rgba[k * 4 + 1] + rgba[k * 4 + 2];
        line[k] = sum <= lim.line_sum;
        // True only for nearly white pixels: in a grey image each channel must be at least 251.
        white[k] = sum > 752;
    }
    CheckReport report;
    std::vector<int> label(count, -1);
    std::vector<int> stack;
    int background = -1;
    int background_size = 0;
    struct Region {
        Spot spot;
        bool border = false;
        bool has_white = false;
    };
    std::vector<Region> regions;
    for (std::size_t start = 0; start < count; ++start) {
        if (line[start] || label[start] >= 0) {
            continue;
        }
        int id = static_cast<int>(regions.size());
        Region r;
        // The scan runs row by row, so the spot is the region's topmost pixel, and the leftmost
        // one in that row.
        r.spot = {static_cast<int>(start % side), static_cast<int>(start / side), 0};
        stack.assign(1, static_cast<int>(start));
        label[start] = id;
        while (!stack.empty()) {
            int k = stack.back();
            stack.pop_back();
            ++r.spot.size;
            int x = k % side;
            int y = k / side;
            r.has_white |= white[static_cast<std::size_t>(k)] != 0;
            if (x == 0 || y == 0 || x == side - 1 || y == side - 1) {
                r.border = true;
            }
            // Regions join only through their sides, while line blobs below also join at corners.
            // A diagonal line one pixel thick therefore still separates two regions.
            const int next[4] = {x > 0 ? k - 1 : -1, x + 1 < side ? k + 1 : -1,
                                 y > 0 ? k - side : -1, y + 1 < side ? k + side : -1};
            for (int q : next) {
                if (q >= 0 && !line[static_cast<std::size_t>(q)] &&
                    label[static_cast<std::size_t>(q)] < 0) {
                    label[static_cast<std::size_t>(q)] = id;
                    stack.push_back(q);
                }
            }
        }
        // The largest region touching the edge is taken as the background; on a tie the first one
        // found stays. Any other region at the edge is reported as open.
        if (r.border && r.spot.size > background_size) {
            background = id;
            background_size = r.spot.size;
        }
        regions.push_back(r);
    }
    // Stays at the full pixel count if no region reaches the tappable size.
    report.smallest = static_cast<int>(count);
    for (int i = 0; i < static_cast<int>(regions.size()); ++i) {
        const Region& r = regions[static_cast<std::size_t>(i)];
        if (r.border) {
            ++report.border_regions;
            if (i != background) {
                report.open.push_back(r.spot);
            }
        }
        if (r.spot.size >= lim.min_region) {
            ++report.regions;
            report.smallest = std::min(report.smallest, r.spot.size);
        } else if (r.has_white) {
            report.tiny.push_back(r.spot);
        }
    }
    // Line blobs, 8-connected; only their size up to the speck limit matters.
    std::vector<std::uint8_t> seen(count, 0);
    for (std::size_t start = 0; start < count; ++start) {
        if (!line[start] || seen[start]) {
            continue;
        }
        Spot s{static_cast<int>(start % side), static_cast<int>(start / side), 0};
        stack.assign(1, static_cast<int>(start));
        seen[start] = 1;
        while (!stack.empty()) {
            int k = stack.back();
            stack.pop_back();
            ++s.size;
            int x = k % side;
            int y = k / side;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx;
                    int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= side || ny >= side) {
                        continue;
                    }
                    auto q = static_cast<std::size_t>(ny * side + nx);
                    if (line[q] && !seen[q]) {
                        seen[q] = 1;
                        stack.push_back(static_cast<int>(q));
                    }
                }
            }
        }
        // At side 1024 a blob of 39 pixels is listed and one of 40 is not.
        if (s.size < lim.min_speck) {
            report.specks.push_back(s);
        }
    }
    // Grey far from lines: a square neighbourhood of `reach` pixels around each grey pixel
    // must hold a line pixel.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            auto k = static_cast<std::size_t>(y * side + x);
            // Pure white needs no line nearby, which spares most of the blank paper the search
            // below.
            if (line[k] || rgba[k * 4] == 255) {
                continue;
            }
            bool near = false;
            for (int dy = -lim.reach; dy <= lim.reach && !near; ++dy) {
                for (int dx = -lim.reach; dx <= lim.reach && !near; ++dx) {
                    int nx = x + dx;
                    int ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < side && ny < side) {
                        near = line[static_cast<std::size_t>(ny * side + nx)] != 0;
                    }
                }
            }
            if (!near) {
                // Each stray pixel gets its own entry, so a flat grey area can add a great many.
                report.stray.push_back({x, y, 1});
            }
        }
    }
    return report;
}

namespace {

// Labels of the tappable regions (-1 for lines and pockets), with their sizes.
std::vector<int> label_regions(const std::vector<std::uint8_t>& rgba, int side,
                               std::vector<int>& sizes, std::vector<Spot>& spots) {
    Limits lim = limits_for(side);
    auto count = static_cast<std::size_t>(side) * side;
    // -2 marks pixels not yet visited, which keeps them apart from lines and discarded pockets at
    // -1.
    std::vector<int> label(count, -2);
    for (std::size_t k = 0; k < count; ++k) {
        if (rgba[k * 4] * 3 <= lim.line_sum) {
            label[k] = -1;
        }
    }
    std::vector<int> stack;
    std::vector<int> members;
    for (std::size_t start = 0; start < count; ++start) {
        if (label[start] != -2) {
            continue;
        }
        // Ids are indices into both sizes and spots, so the two vectors must arrive empty and grow
        // together.
        int id = static_cast<int>(sizes.size());
        members.clear();
        stack.assign(1, static_cast<int>(start));
        label[start] = id;
        while (!stack.empty()) {
            int k = stack.back();
            stack.pop_back();
            members.push_back(k);
            int x = k % side;
            int y = k / side;
            const int next[4] = {x > 0 ? k - 1 : -1, x + 1 < side ? k + 1 : -1,
                                 y > 0 ? k - side : -1, y + 1 < side ? k + side : -1};
            for (int q : next) {
                if (q >= 0 && label[static_cast<std::size_t>(q)] == -2) {
                    label[static_cast<std::size_t>(q)] = id;
                    stack.push_back(q);
                }
            }
        }
        if (static_cast<int>(members.size()) < lim.min_region) {
            // The id was never added to sizes, so the next region reuses it; clearing these labels
            // first keeps the two from mixing.
            for (int k : members) {
                label[static_cast<std::size_t>(k)] = -1;
            }
            continue;
        }
        sizes.push_back(static_cast<int>(members.size()));
        // The middle pixel in fill order is certain to lie inside the region, which the average
        // position of a curved one would not be.
        int mid = members[members.size() / 2];
        spots.push_back({mid % side, mid / side, static_cast<int>(members.size())});
    }
    return label;
}

} // namespace

// Matches regions by overlap and returns the places where the two renderings disagree. The sides
// are fixed, so large must be 1024 square and small 512 square.
std::vector<Spot> compare_sizes(const std::vector<std::uint8_t>& large,
                                const std::vector<std::uint8_t>& small) {
    std::vector<int> large_sizes;
    std::vector<int> small_sizes;
    std::vector<Spot> large_spots;
    std::vector<Spot> small_spots;
    std::vector<int> ll = label_regions(large, 1024, large_sizes, large_spots);
    std::vector<int> sl = label_regions(small, 512, small_sizes, small_spots);
    // For each small region, the large regions under it.
    std::vector<std::vector<std::pair<int, int>>> under(small_sizes.size());
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            int s = sl[static_cast<std::size_t>(y * 512 + x)];
            // Each small pixel covers a 2 by 2 block of the large image, and the lower right one
            // is sampled: (10, 3) reads (21, 7).
            int l = ll[static_cast<std::size_t>((2 * y + 1) * 1024 + 2 * x + 1)];
            if (s < 0 || l < 0) {
                continue;
            }
            auto& list = under[static_cast<std::size_t>(s)];
            bool found = false;
            for (auto& [id, n] : list) {
                if (id == l) {
                    ++n;
                    found = true;
                }
            }
            if (!found) {
                list.push_back({l, 1});
            }
        }
    }
    std::vector<Spot> out;
    std::vector<std::vector<std::size_t>> owners(large_sizes.size());
    for (std::size_t s = 0; s < under.size(); ++s) {
        int best = -1;
        int best_n = 0;
        int total = 0;
        for (auto& [id, n] : under[s]) {
            total += n;
            if (n > best_n) {
                best = id;
                best_n = n;
            }
        }
        if (best < 0) {
            Spot spot = small_spots[s];
            // Positions are doubled into the large image's coordinates, but the size remains a
            // count of small pixels.
            out.push_back({spot.x * 2, spot.y * 2, spot.size});
            continue;
        }
        owners[static_cast<std::size_t>(best)].push_back(s);
        for (auto& [id, n] : under[s]) {
            // Slight overlaps are ignored as edge noise. With a total of 1000, an overlap of 21
            // pixels is reported and 20 is not; for small totals at least 5 are needed.
            if (id != best && n * 5 > total / 10 && n > 4) {
                out.push_back(large_spots[static_cast<std::size_t>(id)]);
            }
        }
    }
    for (std::size_t l = 0; l < owners.size(); ++l) {
        // No small region has this one as its main match: it has either vanished or merged into a
        // neighbour. A merged region may already have been added above, so the result can hold the
        // same spot twice.
        if (owners[l].empty()) {
            out.push_back(large_spots[l]);
        }
        // A region split in the small version: point at all but its largest part.
        std::size_t biggest = 0;
        for (std::size_t i = 1; i < owners[l].size(); ++i) {
            if (small_sizes[owners[l][i]] > small_sizes[owners[l][biggest]]) {
                biggest = i;
            }
        }
        // With an empty list neither loop runs, so biggest is never used as an index.
        for (std::size_t i = 0; i < owners[l].size(); ++i) {
            if (i != biggest) {
                Spot spot = small_spots[owners[l][i]];
                out.push_back({spot.x * 2, spot.y * 2, spot.size});
            }
        }
    }
    return out;
}

// Gives one line such as "regions 42 (smallest 75 px); 1 tiny: (10,20 7)", where each bracket
// holds x, y and size.
std::string describe(const CheckReport& r) {
    std::string out;
    char buf[160];
    std::snprintf(buf, sizeof buf, "regions %d (smallest %d px)", r.regions, r.smallest);
    out += buf;
    auto list = [&](const char* what, const std::vector<Spot>& spots) {
        if (spots.empty()) {
            return;
        }
        std::snprintf(buf, sizeof buf, "; %zu %s:", spots.size(), what);
        out += buf;
        // At most six spots are printed, though the number before the label is the full count.
        for (std::size_t i = 0; i < spots.size() && i < 6; ++i) {
            std::snprintf(buf, sizeof buf, " (%d,%d %d)", spots[i].x, spots[i].y, spots[i].size);
            out += buf;
        }
    };
    list("open", r.open);
    list("tiny", r.tiny);
    list("specks", r.specks);
    list("stray", r.stray);
    return out;
}

} // namespace pictures
