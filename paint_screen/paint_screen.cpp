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

#include <cmath>

namespace app {

namespace ws = work_storage;

namespace {

// Whether a ray from the camera through a screen point meets a node's box collider within a
// distance, whatever lies in front of it.
bool ray_meets(const host::Camera& camera, host::Vec2 screen, const host::Node& node,
               float max_distance) {
    auto* box = node.get_component<host::BoxCollider>();
    if (!box || !node.active_in_hierarchy()) {
        return false;
    }
    const host::Vec3 origin = camera.screen_to_world(screen);
    const host::Vec3 s = node.world_scale();
    const host::Vec3 p = node.world_position();
    const host::Vec3 centre{p.x + s.x * box->center.x, p.y + s.y * box->center.y,
                            p.z + s.z * box->center.z};
    const float hx = std::fabs(box->size.x * s.x) / 2;
    const float hy = std::fabs(box->size.y * s.y) / 2;
    const float hz = std::fabs(box->size.z * s.z) / 2;
    if (std::fabs(origin.x - centre.x) > hx || std::fabs(origin.y - centre.y) > hy) {
        return false;
    }
    return centre.z + hz >= origin.z && centre.z - hz - origin.z <= max_distance;
}

} // namespace

PaintScreen::PaintScreen() : TouchButtons(BackKey::WhileNoDialog, ClickSound::Never) {
    // The tutorial's hint routines are routines of this screen.
    m_tutorial.attach({this, [this] { return shade_panel_raised(); }, [this] { return xml; }});
}

bool same_memory_colour(const host::Color& a, const host::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

void PaintScreen::shown() {
    BucketMode();
    SetActivePen(PenLastOpen);
    if (PenLastOpen >= 0 && PenLastOpen < static_cast<int>(penColors.size())) {
        tint_indicators(host::to_color(penColors[static_cast<std::size_t>(PenLastOpen)]));
    }
    if (paintControl) {
        paintControl->SetColor(lastActiveColor);
    }
    if (screenControl) {
        screenControl->DestroyInActiveScreens();
    } else {
        host::log_line("paint screen: no screen switcher to free the list screens");
    }
    usage_event("Ekran: Paint");
    music = world().settings().has(ws::k_music_on);
    ToogleMusic();
    layout_frame();
}

void PaintScreen::layout_frame() {
    SetUpLeftAndRightPoints();
    auto place_x = [](host::Node* n, float x) {
        if (n) {
            host::Vec3 p = n->world_position();
            p.x = x;
            n->set_world_position(p);
        }
    };
    if (ColorPaletteChooserWrap) {
        host::Vec3 p = ColorPaletteChooserWrap->world_position();
        ColorPaletteChooserWrap->set_world_position({pointRight, p.y, 0});
    }
    place_x(Tutorial, pointRight);
    if (HudCamera) {
        const float left = HudCamera->screen_to_world({0, 0}).x;
        place_x(TutorialLongTap, left);
        if (TutorialLongTap) {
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
        place_x(coska_goreLevo, left);
        place_x(coska_doleLevo, left);
    }
    place_x(coska_doleDesno, pointRight);
    place_x(coska_goreDesno, pointRight);
    pomeraj = (pointRight - pointLeft) / 10;
    place_x(headerButtons[0], pointLeft + pomeraj);
    place_x(headerButtons[1], pointRight - pomeraj);
}

void PaintScreen::SetUpLeftAndRightPoints() {
    if (!HudCamera) {
        host::log_line("paint screen: no interface camera for the layout lines");
        return;
    }
    pointLeft = HudCamera->screen_to_world({0, 0}).x + 0.15f;
    pointRight = HudCamera->screen_to_world({static_cast<float>(world().screen_width()), 0}).x;
}

void PaintScreen::on_created() {
    // The palettes are coloured once, before the screen is first shown: my palette from the
    // settings store, then every pen and slot tinted with its colour.
    ReadMyColors();
    SetUpPenColor();
}

void PaintScreen::on_started() {
    m_tutorial.read_flags();
    IdlePosition = IdlePositionShades = IdlePositionMyPallete = 0;
    arrowCount = arrowCountShades = arrowCountMyPallete = 0;
    defaultBoja = {0.949f, 0.949f, 0.949f, 1};
    ScreenWidth = static_cast<float>(world().screen_width());
    ScreenHeight = static_cast<float>(world().screen_height());
    if (HolderShades) {
        HolderShades->set_active(false);
    }
    if (HolderMyColors) {
        HolderMyColors->set_active(false);
    }
    if (HolderCetke) {
        HolderCetke->set_active(true);
    }
    if (pipetaGO) {
        pipetaGO->set_active(true);
    }
    if (penColors.size() > 6) {
        lastActiveColor = penColors[6];
        if (paintControl) {
            paintControl->SetColor(lastActiveColor);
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
    // 1. The back key saves and leaves, unless the palette chooser is open: then it folds the
    //    chooser away, as a tap on its toggle does. Two developer keys, where the platform
    //    hears them, open and close the colour picker. On a desktop, Ctrl+Z is a short press
    //    on the undo button.
    if (in.key_released("back")) {
        if (!DialogsControlStatics::dialogActive && animated) {
            palette_chooser_toggle();
        } else if (!DialogsControlStatics::dialogActive && paintControl) {
            paintControl->SaveCurrentProgress();
            return;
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
        ClickOn("UndoButton");
    }
    // 2. Pages that left the window while the strip moves go to the other end of the ring.
    if (setPalet) {
        CheckPalletPosition();
    }
    // 3. Press.
    if (in.mouse_down) {
        rez2dKamera = RaycastFunct2DCamera(in.pointer);
        if (contains(rez2dKamera, "Button")) {
            ButtonAnim(rez2dKamera, false);
        }
        if (rez2dKamera == "UndoButton") {
            temps = static_cast<float>(now);
            click = true;
            host::log_line("SETOVAO KLIK NA TRUE i PUSTIO VREME");
        }
        StartMousePos = {in.pointer.x, in.pointer.y, 0};
        m_press_on_palette = HudCamera && myColider && !DialogsControlStatics::dialogActive &&
                             ray_meets(*HudCamera, in.pointer, *myColider, 50);
    }
    // 4. A long press on the undo button opens the start-over confirmation.
    if (temps != 0 && click && now - temps > 1.5 && flags.watchedTutorial) {
        long_press_undo();
        temps = 0;
    } else if (in.mouse_up) {
        // 5. Release.
        click = false;
        temps = 0;
        const std::string name = RaycastFunct2DCamera(in.pointer);
        if (name == rez2dKamera) {
            if (flags.watchedTutorial) {
                ClickOn(name);
            } else if (acts_on(name) &&
                       classify_swipe(StartMousePos, {in.pointer.x, in.pointer.y, 0}, ScreenWidth,
                                      ScreenHeight, true, true) == Swipe::None) {
                // A button the restricted first run holds back: the tutorial says why.
                remind_current_step();
            }
            if (contains(name, "Pen") || contains(name, "Pallet")) {
                CheckSwipe();
            } else if (m_press_on_palette && rez2dKamera != "Block" &&
                       rez2dKamera != "color-shade-thumb-drag") {
                CheckSwipe();
            }
        } else if (m_press_on_palette && rez2dKamera != "color-shade-thumb-drag") {
            CheckSwipe();
        }
        if (contains(rez2dKamera, "Button")) {
            ButtonAnim(rez2dKamera, true);
        }
    } else if (setPalet) {
        // 6. The strip eases towards its rest position.
        ease_strip();
    }
    // 7. The shade slider panel's movements.
    animate_shade_panel();
}

void PaintScreen::long_press_undo() {
    if (m_tutorial.pending(TutorialStep::HoldUndo)) {
        m_tutorial.completed(TutorialStep::HoldUndo);
    }
    ClickOn("ResetButton");
}

void PaintScreen::ToogleMusic() {
    auto& settings = world().settings();
    if (musicOnOff[0]) {
        musicOnOff[0]->set_active(music);
    }
    if (musicOnOff[1]) {
        musicOnOff[1]->set_active(!music);
    }
    if (music) {
        ws::set_marker(settings, ws::k_music_on);
        if (soundCtrl) {
            soundCtrl->PustiLoop(2);
        }
    } else {
        settings.remove(ws::k_music_on);
        if (soundCtrl) {
            soundCtrl->ZaustaviLoop(2);
        }
    }
}

void PaintScreen::Share() {
    BucketModeBool = false;
    MyPalleteModeBool = false;
    if (paintControl) {
        paintControl->shareFunction();
    }
}

void PaintScreen::ContinueToLibraryScren() {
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
    footerText->text = xml->VratiMiTekst(entry);
    footerText->scale = xml->VratiMiVelicinu(entry);
}

void PaintScreen::tint_indicators(const host::Color& c) {
    for (host::SpriteRenderer* s : activeColorSprites) {
        if (s) {
            s->tint = c;
        }
    }
}

} // namespace app
