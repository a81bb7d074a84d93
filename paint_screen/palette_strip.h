#pragma once

// One palette's strip of pages: the holder that shows or hides the palette, the slider that
// carries the pages, the slider's rest position, the page counter and the ring the pages form.
// A step moves the rest position by one page width and the counter by one (wrapping); while
// the slider eases towards its rest, pages that leave the ring's window of world x are moved
// to its other end, so that the strip never runs out of pages.

#include "host/math.h"

#include <vector>

namespace host {
class Node;
}

namespace app {

// The ring of a strip: its width (pages times the page width) and the window of world x
// outside which a page is moved to the other end.
struct PageRing {
    float width;
    float low;
    float high;
};

class PaletteStrip {
public:
    explicit PaletteStrip(PageRing ring) : m_ring(ring) {}

    // The nodes the scene built for this palette.
    void attach(host::Node& holder, host::Node& slider, std::vector<host::Node*> pages);

    // Shows or hides the whole palette.
    void show(bool shown);
    // The first page, with the slider's rest at 0.
    void reset();
    // One page on (the next page comes into view) or back, wrapping the counter.
    void next();
    void previous();
    // Pages outside the ring's window go to its other end.
    void wrap();
    // Moves the slider one easing step towards its rest; false once it is there, or when the
    // strip has no slider.
    [[nodiscard]] bool ease(float frame_time);
    // Puts the slider at a place at once, leaving its rest and counter, and wraps the pages.
    void jump_to(host::Vec3 at);

    [[nodiscard]] host::Node* holder() const { return m_holder; }
    [[nodiscard]] host::Node* slider() const { return m_slider; }
    [[nodiscard]] std::vector<host::Node*>& pages() { return m_pages; }
    [[nodiscard]] float& rest() { return m_rest; }
    [[nodiscard]] int& counter() { return m_counter; }
    [[nodiscard]] const PageRing& ring() const { return m_ring; }

private:
    PageRing m_ring;
    host::Node* m_holder = nullptr;
    host::Node* m_slider = nullptr;
    std::vector<host::Node*> m_pages;
    float m_rest = 0;
    int m_counter = 0;
};

} // namespace app
