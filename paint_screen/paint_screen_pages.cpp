// The paint screen's palette pages: steps along the ring, the easing of the strip, the dots
// and footer, the swipe test, and the swipes that move the shade slider panel.

#include "host/log.h"
#include "host/world.h"
#include "paint_screen/paint_screen.h"
#include "paint_screen/palette_looks.h"
#include "paint_screen/palette_pages.h"

namespace app {

// Own-palette mode is tested first, then shades; with neither flag set the standard strip is left,
// which covers bucket mode. Paging, wrapping and easing all ask here, so they act on the strip of
// the current mode.
PaletteStrip& PaintScreen::shown_strip() {
    if (MyPalleteModeBool) {
        return m_mine;
    }
    if (ShadesModeBool) {
        return m_shades;
    }
    return m_standard;
}

// Reads the mode flags, so a mode method must set them before calling. The dots are all switched
// on first, because the previous mode may have hidden some.
void PaintScreen::SetUpNavButtons(bool fullSlider) {
    for (host::Node* dot : nav) {
        if (dot) {
            dot->set_active(true);
        }
    }
    host::Node* dots = !nav.empty() && nav[0] ? nav[0]->parent() : nullptr;
    auto hide_from = [&](std::size_t first) {
        for (std::size_t i = first; i < nav.size(); ++i) {
            if (nav[i]) {
                nav[i]->set_active(false);
            }
        }
    };
    if (fullSlider) {
        if (dots) {
            dots->local_position = {-0.6f, -4.176f, 0};
        }
        return;
    }
    if (MyPalleteModeBool) {
        // Entries 0 to 4 stay visible; in shades mode the cut at 12 leaves 0 to 11.
        hide_from(5);
        if (dots) {
            dots->local_position = {-0.92f, -4.176f, 0};
        }
    }
    if (ShadesModeBool) {
        hide_from(12);
        if (dots) {
            dots->local_position = {-1.13f, -4.176f, 0};
        }
    }
}

void PaintScreen::SetUpNavigation(int page) {
    select_own_look(nav, page);
    if (page == 23) {
        set_footer(128);
    } else if (page == 22) {
        set_footer(117);
    } else {
        set_footer(86);
    }
}

void PaintScreen::RightClickORSwipe() {
    PaletteStrip& strip = shown_strip();
    setPalet = true;
    strip.next();
    // Read after the step, so the dot and footer belong to the page just reached.
    SetUpNavigation(strip.counter());
}

void PaintScreen::LeftClickORSwipe() {
    PaletteStrip& strip = shown_strip();
    setPalet = true;
    strip.previous();
    SetUpNavigation(strip.counter());
}

void PaintScreen::CheckPalletPosition() {
    shown_strip().wrap();
}

void PaintScreen::ease_strip() {
    setPalet = shown_strip().ease(world().time().frame_time);
}

void PaintScreen::CheckSwipe() {
    const Swipe swipe = m_swipes.release(world().input().pointer);
    switch (swipe) {
    case Swipe::Left:
    case Swipe::Right:
        // With steps one and two done and three open, the swipe completes step three and still
        // pages. With step one open and watchedTutorial false, it only brings the reminder.
        if (flags.korak1 && flags.korak2 && !flags.korak3) {
            m_tutorial.completed(TutorialStep::PageSideways);
        } else if (!flags.watchedTutorial) {
            // Sideways swipes do not page before the earlier steps are done: say what waits.
            remind_current_step();
            return;
        }
        if (swipe == Swipe::Left) {
            RightClickORSwipe();
        } else {
            LeftClickORSwipe();
        }
        return;
    case Swipe::Down: {
        // Worked out before tutorial_swipe_down, which may set korak5. With steps one to four done
        // and five open this is false; taken afterwards it would be true.
        const bool logs =
            flags.korak3 && flags.korak4 && !(flags.korak1 && flags.korak2 && !flags.korak5);
        const bool prompt_pen = tutorial_swipe_down(false);
        if (logs) {
            host::log_line("SWIPE NA DOLE");
        }
        SwipeDole();
        // prompt_pen_step does nothing while the panel counts as raised, so it has to follow
        // SwipeDole.
        if (prompt_pen) {
            prompt_pen_step();
        }
        return;
    }
    case Swipe::Up: {
        const bool start_fifth = tutorial_swipe_up();
        SwipeGore();
        if (start_fifth) {
            m_tutorial.start_hint(TutorialStep::LowerShades);
        }
        return;
    }
    case Swipe::TooSteep:
    case Swipe::None:
        return;
    }
}

void PaintScreen::SwipeDole() {
    allowSwipeTopBottom() = false;
    m_shade_panel.lower();
}

void PaintScreen::SwipeGore() {
    allowSwipeTopBottom() = false;
    m_shade_panel.raise();
}

void PaintScreen::ZameniMesta() {
    // Vertical swipes, switched off by SwipeDole and SwipeGore, come back here once drop() returns
    // true, together with sideways ones.
    if (m_shade_panel.drop()) {
        allowSwipeLeftRight() = true;
        allowSwipeTopBottom() = true;
    }
}

} // namespace app
