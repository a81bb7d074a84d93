/*
 * Keeps one palette's page strip as two numbers, the slider's rest x and the page counter, which a
 * step changes together; the slider node itself stays where it is until ease() or jump_to() moves
 * it.
 */
#include "paint_screen/palette_strip.h"

#include "host/node.h"
#include "paint_screen/palette_pages.h"

namespace app {

void PaletteStrip::attach(host::Node& holder, host::Node& slider, std::vector<host::Node*> pages) {
    m_holder = &holder;
    m_slider = &slider;
    m_pages = std::move(pages);
}

void PaletteStrip::show(bool shown) {
    if (m_holder) {
        m_holder->set_active(shown);
    }
}

void PaletteStrip::reset() {
    m_rest = 0;
    m_counter = 0;
}

void PaletteStrip::next() {
    step_next(m_counter, m_rest, static_cast<int>(m_pages.size()));
}

void PaletteStrip::previous() {
    step_previous(m_counter, m_rest, static_cast<int>(m_pages.size()));
}

void PaletteStrip::wrap() {
    wrap_pages(m_pages, m_ring.low, m_ring.high, m_ring.width);
}

bool PaletteStrip::ease(float frame_time) {
    return m_slider && ease_slider(*m_slider, m_rest, frame_time);
}

void PaletteStrip::jump_to(host::Vec3 at) {
    if (!m_slider) {
        return;
    }
    // The slider carries the pages, so wrapping by world x has to follow the move.
    m_slider->local_position = at;
    wrap();
}

} // namespace app
