#include "app/app_hooks.h"

#include "app/scenes/scenes.h"
#include "dialogs/dialogs_control.h"
#include "engine/paint_control_logic.h"
#include "engine/saved_pictures.h"
#include "engine/unsaved_fills.h"
#include "engine/work_storage.h"
#include "engine/work_trash.h"
#include "host/camera.h"
#include "host/json.h"
#include "host/world.h"
#include "paint_screen/paint_screen.h"
#include "screens/screens_control.h"
#include "session/app_statics.h"
#include "shell/communication.h"

namespace app {
namespace {

std::string json_bool(bool b) {
    return b ? "true" : "false";
}

// Null both when the scene has no such node and when the node carries no ScreensControl, so
// callers test the result before use.
ScreensControl* screen_switcher(host::World& world) {
    host::Node* screens = world.find_any("Screens");
    return screens ? screens->get_component<ScreensControl>() : nullptr;
}

// Returns nothing on success and the reason as text on refusal. The checks come before the first
// change, so a refused call leaves the statics and the screens as they were.
std::optional<std::string> open_picture(host::World& world, int n) {
    if (n < 0 || n >= KonstanteZaMenjanje::brojSlika) {
        return "picture number must be 0 to " + std::to_string(KonstanteZaMenjanje::brojSlika - 1);
    }
    host::Node* screen = world.find_any("PaintScreen");
    if (!screen || !screen->get_component_in_children<PaintControlLogic>()) {
        return "the scene has no paint screen";
    }
    ScreensControl* switcher = screen_switcher(world);
    if (!switcher) {
        return "the scene has no screen switcher";
    }
    // Before the first frame the switcher has not placed the user yet; it does so now, so
    // that its start does not hide the picture afterwards.
    switcher->run_start_sequence();
    // As the library does for a picture without progress: choose it, show the paint screen,
    // set the picture up.
    ScreensControlStatics::textureNum = n;
    ScreensControlStatics::fromProgressDialog = false;
    // Takes no argument, so the picture number and the flag must already be in the statics. They
    // outlive a call, which is why both are set each time.
    switcher->OpenImageFromLibrary();
    return std::nullopt;
}

// The values are text: booleans as true or false, positions and colours as bracketed lists. A key
// is present only if its component was found.
std::map<std::string, std::string> state(host::World& world) {
    std::map<std::string, std::string> s;
    s["textureNum"] = std::to_string(ScreensControlStatics::textureNum);
    if (host::Node* dialogs = world.find_any("DialogsControl")) {
        if (auto* control = dialogs->get_component<DialogsControl>()) {
            // A negative index leaves the key out, so a reader finds no "dialog" entry instead of
            // -1; "screen" below follows the same rule.
            if (const int shown = control->shown_dialog(); shown >= 0) {
                s["dialog"] = std::to_string(shown);
            }
        }
    }
    if (ScreensControl* switcher = screen_switcher(world)) {
        if (const int shown = switcher->shown_screen(); shown >= 0) {
            s["screen"] = std::to_string(shown);
        }
    }
    host::Node* screen = world.find_any("PaintScreen");
    if (!screen) {
        return s;
    }
    if (auto* engine = screen->get_component_in_children<PaintControlLogic>()) {
        s["korak"] = std::to_string(engine->korak);
        s["zoom"] = host::json_number(engine->zoom());
        // Without a plane, a default vector stands in, so the "plane" key is still written
        // whenever the engine exists.
        host::Vec3 p = engine->plane ? engine->plane->local_position : host::Vec3{};
        s["plane"] = "[" + host::json_number(p.x) + "," + host::json_number(p.y) + "]";
        const host::Color32 c = engine->fill_color;
        s["fill_color"] = "[" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                          std::to_string(c.b) + "," + std::to_string(c.a) + "]";
        s["BucketMode"] = json_bool(engine->BucketMode);
        s["canClick"] = json_bool(engine->canClick);
        s["pipetaSeleceted"] = json_bool(engine->pipetaSeleceted);
    }
    if (auto* paint = screen->get_component<PaintScreen>()) {
        const TutorialFlags& t = paint->flags;
        const bool steps[] = {t.korak1, t.korak2, t.korak3, t.korak4, t.korak5, t.korak6};
        for (int i = 0; i < 6; ++i) {
            // The index starts at 0 and the keys at 1, so t.korak1 is stored as "korak1"; the
            // plain "korak" key above is the engine's own number.
            s["korak" + std::to_string(i + 1)] = json_bool(steps[i]);
        }
        s["watchedTutorial"] = json_bool(t.watchedTutorial);
    }
    return s;
}

} // namespace

std::string_view version() {
    return VINTARO_VERSION;
}

host::AppDefinition definition() {
    host::AppDefinition app;
    app.register_scenes = scenes::register_scenes;
    app.first_scene = "main_scene";
    app.intro_scene = "start_scene";
    app.start_direct = [](host::World& world) { Communication::start_direct(world); };
    app.open_picture = open_picture;
    app.state = state;
    app.reset_statics = reset_all_statics;
    app.rebuild_settings = [](host::SettingsStore& settings, host::DataFolder& data) {
        rebuild_markers(settings, data);
    };
    // What a stopped run left in the trash is put back or emptied before the works are read;
    // the fills it made after its last save become the progress; a work that lacks either of
    // its two halves is set aside; then the files that a stopped run stored without their
    // markers get them back.
    app.recover_storage = [](host::SettingsStore& settings, host::DataFolder& data) {
        (void)work_trash::recover(data, settings);
        (void)unsaved_fills::recover(data, settings);
        (void)work_storage::set_aside_lone_loading_copies(data);
        (void)work_storage::set_aside_lone_works(data);
        (void)restore_progress_markers(settings, data);
    };
    return app;
}

} // namespace app
