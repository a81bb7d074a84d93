#include "app/scenes/color_picker_scene.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "app/scenes/sounds_scene.h"
#include "dialogs/are_you_sure_dialog.h"
#include "dialogs/are_you_sure_dialog_reset_colors.h"
#include "dialogs/continue_progress_dialog.h"
#include "dialogs/dialogs_control.h"
#include "dialogs/settings_dialog.h"
#include "fitting/fix_iphone_x_camera.h"
#include "host/camera.h"
#include "host/renderers.h"
#include "host/world.h"
#include "localisation/xml_parser.h"
#include "paint_screen/color_picker_dialog.h"
#include "paint_screen/paint_screen.h"
#include "screens/library_screen.h"
#include "screens/screens_control.h"

namespace app::scenes {
namespace {

// The interface is drawn around world x 100, away from the picture.
constexpr float k_ui_x = 100;
const host::Color k_paper{0.96f, 0.94f, 0.90f, 1};

} // namespace

void build_main_scene(host::World& world, host::Node& root) {
    build_sounds(world, root);

    auto& main_cam = add_camera(root, "mainCam", {0, 0, -10}, 5, -2, k_layer_background);
    main_cam.background = k_paper;
    auto& hud = add_camera(root, "HUDCamera", {k_ui_x, 0, -10}, 5, 1, k_layer_ui);
    hud.clear = host::ClearMode::Nothing;
    // The interface is fitted to the screen; the background camera keeps the whole screen,
    // so the bands of a letterboxed interface show the paper.
    hud.node().add_component<FixIphoneXCamera>();

    SceneTexts texts;
    // The screens come before the dialogs, so that in each frame a screen hears the back key
    // or a release before the dialog over it closes.
    host::Node& screens = root.add_child("Screens");
    PaintScreen& paint = build_paint_screen(world, screens, main_cam, hud, texts);
    DialogsControl& dialogs = build_dialogs(world, root, hud, texts);
    paint.dialogCon = &dialogs;
    paint.spriteForColor = color_picker_preview(dialogs);
    build_shade_knob(world, paint, hud);
    ScreensControl& switcher = build_screens(world, screens, paint, dialogs, texts);
    dialogs.screenControl = &switcher;
    if (host::Node* settings = dialogs.dialogs[index(Dialog::settings)]) {
        settings->get_component<SettingsDialog>()->screenControl = &switcher;
    }
    if (host::Node* progress = dialogs.dialogs[index(Dialog::continue_or_start_over)]) {
        auto* dialog = progress->get_component<ContinueProgressDialog>();
        dialog->screenCon = &switcher;
        if (host::Node* library = switcher.screens[index(Screen::library)]) {
            dialog->libraryScreen = library->get_component<LibraryScreen>();
        }
    }
    if (host::Node* reset = dialogs.dialogs[index(Dialog::start_over)]) {
        reset->get_component<AreYouSureDialog>()->paintScreen = &paint;
    }
    if (host::Node* clear = dialogs.dialogs[index(Dialog::clear_my_palette)]) {
        clear->get_component<AreYouSureDialogResetColors>()->paintScreen = &paint;
    }
    if (host::Node* picker = dialogs.dialogs[index(Dialog::color_picker)]) {
        picker->get_component<ColorPickerDialog>()->paintScreen = &paint;
    }

    host::Node& provider = root.add_child("xmlParser");
    auto& xml = provider.add_component<xmlParser>();
    xml.Tekstovi = {texts.labels.begin(), texts.labels.end()};
    xml.brojkeZaTekstove = texts.entries;
    paint.xml = &xml;

    paint.node().set_active(false);
}

} // namespace app::scenes
