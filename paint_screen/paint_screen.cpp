/*
 * Runs the paint screen from creation to hiding and turns each frame's input into commands.
 * on_created colours the palettes, on_started puts strips, swipes and the starting colour in a
 * known state, and shown restores tool, pen, music and layout. on_frame takes keys first, then the
 * strip and the press, and then one of three: a due long press, a release or the strip's easing. A
 * press leaves the name under the pointer in rez2dKamera; the release compares its own name with
 * it to tell a click from a drag. Clicks, Ctrl+Z and the long press all go through ClickOn.
 */
#include "paint_screen/paint_screen.h"

#include "engine/paint_control_logic.h"
#include "engine/work_storage.h"
#include "host/camera.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "localisation/xml_parser.h"
#include "paint_screen/palette_pages.h"
#include "session/app_statics.h"
#include "session/usage_events_link.h"

namespace app {

namespace ws = work_storage;

// The tutorial gets callbacks instead of values because xml is still null at this point and the
// scene sets it later; each call reads the state of that moment.
PaintScreen::PaintScreen()
    : TouchButtons(BackKey::WhileNoDialog, ClickSound::Never),
      m_recent(work_storage::k_last_recent_color, work_storage::recent_color_key),
      m_picked(work_storage::k_last_picked_color, work_storage::picked_color_key) {
    // The tutorial's hint routines are routines of this screen.
    m_tutorial.attach({this, [this] { return shade_panel_raised(); }, [this] { return xml; }});
}

void PaintScreen::shown() {
    BucketMode();
    SetActivePen(PenLastOpen());
    // Both ends are tested as int, so a negative or too large pen number leaves the indicators as
    // they were.
    if (PenLastOpen() >= 0 && PenLastOpen() < static_cast<int>(penColors().size())) {
        tint_indicators(host::to_color(penColors()[static_cast<std::size_t>(PenLastOpen())]));
    }
    if (paintControl) {
        paintControl->SetColor(lastActiveColor());
    }
    if (screenControl) {
        screenControl->DestroyInActiveScreens();
    } else {
        host::log_line("paint screen: no screen switcher to free the list screens");
    }
    usage_event("Ekran: Paint");
    m_music.read(world().settings());
    ToogleMusic();
    layout_frame();
}

void PaintScreen::layout_frame() {
    // The lines must be set before right() is read below. Without the interface camera they keep
    // their earlier values and the layout goes on with those.
    SetUpLeftAndRightPoints();
    const float right = m_frame.right();
    auto place_x = [](host::Node* n, float x) {
        if (n) {
            host::Vec3 p = n->world_position();
            p.x = x;
            n->set_world_position(p);
        }
    };
    if (host::Node* chooser = m_chooser.nodes().toggle) {
        host::Vec3 p = chooser->world_position();
        chooser->set_world_position({right, p.y, 0});
    }
    place_x(Tutorial, right);
    // Stays empty without a camera, so place() can tell "no left edge known" from an edge at 0.
    std::optional<float> left;
    if (HudCamera) {
        left = HudCamera->screen_to_world({0, 0}).x;
        place_x(TutorialLongTap, *left);
        if (TutorialLongTap) {
            // The three ratios are exact in binary, so == can match them: 720 / 1280 gives exactly
            // 0.5625. With any other ratio the hint keeps the scale and height it has. The
            // negative x scale mirrors the hint.
            const float aspect = HudCamera->aspect();
            if (aspect == 0.5625f) {
                TutorialLongTap->local_scale = {-0.7f, 0.7f, 0.7f};
            } else if (aspect == 0.625f) {
                TutorialLongTap->local_scale = {-0.8f, 0.8f, 0.8f};
                TutorialLongTap->local_position.y = 1.26f;
            } else if (aspect == 0.75f) {
                TutorialLongTap->local_scale = {-1.05f, 1.05f, 1.05f};
                TutorialLongTap->local_position.y = 1.17f;
            }
        }
    }
    m_frame.place(left);
}

// Converts the pixel columns 0 and screen_width() to world x, so the layout follows the width of
// the device. Only x is used from either point.
void PaintScreen::SetUpLeftAndRightPoints() {
    if (!HudCamera) {
        host::log_line("paint screen: no interface camera for the layout lines");
        return;
    }
    m_frame.set_lines(
        HudCamera->screen_to_world({0, 0}).x,
        HudCamera->screen_to_world({static_cast<float>(world().screen_width()), 0}).x);
}

void PaintScreen::on_created() {
    // The palettes are coloured once, before the screen is first shown: my palette from the
    // settings store, then every pen and slot tinted with its colour.
    ReadMyColors();
    SetUpPenColor();
}

void PaintScreen::on_started() {
    // The long press, Ctrl+Z and released buttons all depend on flags.watchedTutorial, so the
    // flags are read here before anything else.
    m_tutorial.read_flags();
    for (PaletteStrip* strip : {&m_standard, &m_shades, &m_mine}) {
        strip->reset();
    }
    // 0.949 * 255 is about 242, the same grey as MyPalette::k_empty.
    m_my_palette.empty_color() = {0.949f, 0.949f, 0.949f, 1};
    m_swipes.set_screen(static_cast<float>(world().screen_width()),
                        static_cast<float>(world().screen_height()));
    // Leaves only the standard palette visible, which agrees with the initial mode flags:
    // BucketModeBool true, the other two false.
    m_shades.show(false);
    m_mine.show(false);
    m_standard.show(true);
    if (pipetaGO) {
        pipetaGO->set_active(true);
    }
    // The starting colour is index 6, the seventh pen, so at least seven colours are needed. With
    // fewer, lastActiveColor and the engine's colour are not touched here.
    if (penColors().size() > 6) {
        lastActiveColor() = penColors()[6];
        if (paintControl) {
            paintControl->SetColor(lastActiveColor());
        }
    }
    SetUpRecentColors();
    SetUpPickedColors();
}

void PaintScreen::hidden() {
    m_tutorial.screen_hidden();
}

void PaintScreen::on_frame() {
    const host::InputState& in = world().input();
    const double now = world().time().since_start;
    // 1. Keys; the back key may leave the screen.
    if (!handle_keys(in)) {
        // The back key has saved and is leaving, so no press or release of this frame may act on
        // the screen any more.
        return;
    }
    // 2. Pages that left the window while the strip moves go to the other end of the ring.
    if (setPalet) {
        CheckPalletPosition();
    }
    // 3. Press.
    if (in.mouse_down) {
        handle_press(in, now);
    }
    // 4. A long press on the undo button opens the start-over confirmation.
    if (m_undo_hold.due(now) && flags.watchedTutorial) {
        // A hold that falls due takes the whole choice: a release in the same frame is not
        // handled, so the undo button's short click cannot run along with the confirmation.
        long_press_undo();
        m_undo_hold.asked();
    } else if (in.mouse_up) {
        // 5. Release.
        handle_release(in);
    } else if (setPalet) {
        // 6. The strip eases towards its rest position.
        ease_strip();
    }
    // 7. The shade slider panel's movements.
    if (const auto allowed = m_shade_panel.step(world().time().frame_time)) {
        // step() gives a value only when the permissions are to change. An empty result leaves
        // both as they are, including a sideways hold set elsewhere.
        allowSwipeLeftRight() = allowed->sideways;
        allowSwipeTopBottom() = allowed->vertical;
    }
}

bool PaintScreen::handle_keys(const host::InputState& in) {
    // The back key saves and leaves, unless the palette chooser is open: then it folds the
    // chooser away, as a tap on its toggle does. Two developer keys, where the platform hears
    // them, open and close the colour picker. On a desktop, Ctrl+Z is a short press on the
    // undo button.
    if (in.key_released("back")) {
        // While a dialog is active neither branch runs, so the key does nothing here and the frame
        // continues.
        if (!DialogsControlStatics::dialogActive && m_chooser.open()) {
            palette_chooser_toggle();
        } else if (!DialogsControlStatics::dialogActive && paintControl) {
            paintControl->SaveCurrentProgress();
            return false;
        }
    } else if (world().platform().developer_keys && !in.key_released("s")) {
        if (in.key_released("d") && dialogCon) {
            dialogCon->show(Dialog::color_picker);
        }
        if (in.key_released("f") && dialogCon) {
            dialogCon->TurnOffAllDialogs();
            world().set_active_render_target(nullptr);
        }
    }
    if (in.key_released("ctrl+z") && flags.watchedTutorial &&
        !DialogsControlStatics::dialogActive) {
        // Going through the dispatcher gives the shortcut the same sound, engine call and usage
        // event as a tap on the button.
        ClickOn("UndoButton");
    }
    return true;
}

void PaintScreen::handle_press(const host::InputState& in, double now) {
    // Kept until the next press, since handle_release needs to know what the gesture began on.
    rez2dKamera = RaycastFunct2DCamera(in.pointer);
    if (contains(rez2dKamera, "Button")) {
        ButtonAnim(rez2dKamera, false);
    }
    if (rez2dKamera == "UndoButton") {
        m_undo_hold.press(now);
        host::log_line("SETOVAO KLIK NA TRUE i PUSTIO VREME");
    }
    m_swipes.press(in.pointer, HudCamera, !DialogsControlStatics::dialogActive);
}

void PaintScreen::handle_release(const host::InputState& in) {
    // Ends the hold wherever the pointer is now, so a short press cannot fall due afterwards.
    m_undo_hold.release();
    // Tells where the press began, not where it ended: a swipe may finish outside the palette
    // area.
    const bool on_palette = m_swipes.press_on_area();
    const std::string name = RaycastFunct2DCamera(in.pointer);
    if (name == rez2dKamera) {
        if (flags.watchedTutorial) {
            ClickOn(name);
        } else if (acts_on(name) && m_swipes.still(in.pointer)) {
            // A button the restricted first run holds back: the tutorial says why.
            remind_current_step();
        }
        // A pen or page counts as a possible swipe by its name alone. Anything else needs a press
        // that began on the palette area, and "Block" and the shade thumb are left out, so
        // dragging the thumb does not also move the palette.
        if (contains(name, "Pen") || contains(name, "Pallet")) {
            CheckSwipe();
        } else if (on_palette && rez2dKamera != "Block" &&
                   rez2dKamera != "color-shade-thumb-drag") {
            CheckSwipe();
        }
    } else if (on_palette && rez2dKamera != "color-shade-thumb-drag") {
        CheckSwipe();
    }
    // Uses the name from the press, not the release, so a button animated by handle_press is
    // animated back even when the pointer has slid off it.
    if (contains(rez2dKamera, "Button")) {
        ButtonAnim(rez2dKamera, true);
    }
}

void PaintScreen::long_press_undo() {
    if (m_tutorial.pending(TutorialStep::HoldUndo)) {
        m_tutorial.completed(TutorialStep::HoldUndo);
    }
    // Borrows the reset button's rule, which only opens the start_over dialog; the picture is not
    // reset here.
    ClickOn("ResetButton");
}

// Despite the name nothing is flipped here: the state m_music holds is applied. shown() reads that
// state from the settings first, and the music button flips it first.
void PaintScreen::ToogleMusic() {
    m_music.apply(world().settings(), soundCtrl);
}

void PaintScreen::Share() {
    BucketModeBool = false;
    MyPalleteModeBool = false;
    if (paintControl) {
        paintControl->shareFunction();
    }
}

void PaintScreen::ContinueToLibraryScren() {
    // The number selects the keys of both markers, so they belong to this one picture. They are
    // written before the scene change.
    const int n = ScreensControlStatics::textureNum;
    ws::set_marker(world().settings(), ws::progres_key(n));
    ws::set_marker(world().settings(), ws::finished_tex_key(n));
    world().load_scene("loading_scene");
}

void PaintScreen::ContinueToShareScren() {
    if (!screenControl) {
        host::log_line("paint screen: no screen switcher for the photo-effects screen");
        return;
    }
    screenControl->show(Screen::photo_effects);
}

void PaintScreen::ResetImageFromDialog() {
    if (paintControl) {
        paintControl->resetFunction();
    }
}

void PaintScreen::set_footer(int entry) {
    if (!footerText) {
        return;
    }
    if (!xml) {
        host::log_line("paint screen: no text provider for the footer");
        return;
    }
    // Text and scale come from the same entry, so a caption always gets the size that goes with
    // its wording.
    footerText->text = xml->VratiMiTekst(entry);
    footerText->scale = xml->VratiMiVelicinu(entry);
}

} // namespace app
