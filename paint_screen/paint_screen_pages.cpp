// The paint screen's palette pages: steps along the ring, the easing of the strip, the dots
// and footer, the swipe test, and the shade slider panel.

#include "host/log.h"
#include "host/world.h"
#include "paint_screen/paint_screen.h"
#include "paint_screen/palette_looks.h"
#include "paint_screen/palette_pages.h"

namespace app {

PaintScreen::Strip PaintScreen::shown_strip() {
    if (MyPalleteModeBool) {
        return {MyPalleteSlider,
                &palletMyPallete,
                &IdlePositionMyPallete,
                &arrowCountMyPallete,
                35,
                90,
                108};
    }
    if (ShadesModeBool) {
        return {ShadesSlider, &palletShades, &IdlePositionShades, &arrowCountShades, 84, 85, 127};
    }
    return {CetkaSlider, &palletCetke, &IdlePosition, &arrowCount, 168, 85, 177};
}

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
    Strip strip = shown_strip();
    setPalet = true;
    step_next(*strip.counter, *strip.rest, static_cast<int>(strip.pages->size()));
    SetUpNavigation(*strip.counter);
}

void PaintScreen::LeftClickORSwipe() {
    Strip strip = shown_strip();
    setPalet = true;
    step_previous(*strip.counter, *strip.rest, static_cast<int>(strip.pages->size()));
    SetUpNavigation(*strip.counter);
}

void PaintScreen::CheckPalletPosition() {
    Strip strip = shown_strip();
    wrap_pages(*strip.pages, strip.low, strip.high, strip.ring_width);
}

void PaintScreen::ease_strip() {
    Strip strip = shown_strip();
    if (!strip.slider) {
        setPalet = false;
        return;
    }
    setPalet = ease_slider(*strip.slider, *strip.rest, world().time().frame_time);
}

void PaintScreen::CheckSwipe() {
    const host::Vec2 release = world().input().pointer;
    EndMousePos = {release.x, release.y, 0};
    const Swipe swipe = classify_swipe(StartMousePos, EndMousePos, ScreenWidth, ScreenHeight,
                                       allowSwipeLeftRight, allowSwipeTopBottom);
    switch (swipe) {
    case Swipe::Left:
    case Swipe::Right:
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
        const bool logs =
            flags.korak3 && flags.korak4 && !(flags.korak1 && flags.korak2 && !flags.korak5);
        const bool prompt_pen = tutorial_swipe_down(false);
        if (logs) {
            host::log_line("SWIPE NA DOLE");
        }
        SwipeDole();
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
    allowSwipeTopBottom = false;
    animirajNaDole = true;
}

void PaintScreen::SwipeGore() {
    allowSwipeTopBottom = false;
    animirajNaGore = true;
}

void PaintScreen::ZameniMesta() {
    if (!sliderVisible) {
        return;
    }
    for (auto [node, y] : {std::pair{testZaAnim, -5.5f}, std::pair{footerObject, -0.68f}}) {
        if (node) {
            host::Vec3 p = node->world_position();
            node->set_world_position({p.x, y, p.z});
        }
    }
    allowSwipeLeftRight = true;
    allowSwipeTopBottom = true;
}

bool PaintScreen::shade_panel_raised() const {
    if (animirajNaGore) {
        return true;
    }
    return !animirajNaDole && testZaAnim && testZaAnim->local_position.y > -5.49f;
}

void PaintScreen::animate_shade_panel() {
    const float t = ease_factor(world().time().frame_time);
    auto towards_y = [t](host::Node* node, float y) {
        if (node) {
            host::Vec3& p = node->local_position;
            p.y = p.y + (y - p.y) * t;
        }
    };
    if (animirajNaDole) {
        towards_y(testZaAnim, -5.5f);
        towards_y(footerObject, -0.68f);
        if (testZaAnim && testZaAnim->local_position.y > -5.49f) {
            allowSwipeLeftRight = false;
            allowSwipeTopBottom = false;
        } else {
            animirajNaDole = false;
            allowSwipeLeftRight = true;
            allowSwipeTopBottom = true;
            sliderVisible = false;
        }
    }
    if (animirajNaGore) {
        towards_y(testZaAnim, -3.8f);
        towards_y(footerObject, -3.26f);
        if (testZaAnim && testZaAnim->local_position.y < -3.81f) {
            if (scroller) {
                scroller->set_active(false);
            }
            allowSwipeLeftRight = false;
            allowSwipeTopBottom = false;
        } else {
            if (scroller) {
                scroller->set_active(true);
            }
            animirajNaGore = false;
            allowSwipeTopBottom = true;
            allowSwipeLeftRight = false;
            sliderVisible = true;
        }
    }
}

} // namespace app
