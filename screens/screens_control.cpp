/*
 * Switches screens by hiding all of them and then activating one node of `screens`, and keeps in
 * lastOpened the index that EnableLastScreen and save_painted_picture go by. The start sequence
 * reads nextImage, fromMyWorks and textureNum and ends in a list screen, a question about saved
 * progress, the next picture or a reload of the scene. Where the dialog switcher, the painting
 * engine or the paint layout is null, the step that needs it is logged and left out.
 */
#include "screens/screens_control.h"

#include "engine/paint_control_logic.h"
#include "engine/work_storage.h"
#include "host/log.h"
#include "host/settings_store.h"
#include "host/world.h"

#include <cstddef>

namespace app {

// With arrangement {2, 0, 1}, picture 1 holds slot 0; slot 1 belongs to picture 2, so 2 is
// returned. Picture 0 holds slot 2, no entry equals 3, and the result stays 0.
int next_picture(int current, std::span<const int> arrangement) {
    if (arrangement.empty()) {
        return 0;
    }
    // The slot of the current picture; a number the arrangement does not hold counts as the
    // slot of picture 0.
    int slot = arrangement[0];
    for (int entry : arrangement) {
        if (entry == current) {
            // Finding `current` among the entries also shows that it is a valid index, provided
            // the arrangement is a permutation of 0 to size - 1.
            slot = arrangement[static_cast<std::size_t>(current)];
            break;
        }
    }
    int next = 0;
    for (std::size_t j = 0; j < arrangement.size(); ++j) {
        if (arrangement[j] == slot + 1) {
            next = static_cast<int>(j);
        }
    }
    return next;
}

void ScreensControl::TurnOffAllScreens() {
    for (host::Node* screen : screens) {
        if (screen) {
            screen->set_active(false);
        }
    }
}

void ScreensControl::show_index(int index) {
    if (index < 0 || index >= static_cast<int>(screens.size())) {
        host::log_line("screens: no screen " + std::to_string(index));
        return;
    }
    if (host::Node* screen = screens[static_cast<std::size_t>(index)]) {
        screen->set_active(true);
    }
}

// Opening about (9) over the library (0) leaves lastOpened at 0, so EnableLastScreen returns to
// the library; photo effects (11) lies past the tutorial (10) and is remembered.
void ScreensControl::EnableScreen(int index) {
    TurnOffAllScreens();
    // The screens from the share screen to the tutorial panel are shown over another one and
    // lead back to it, so they are not remembered.
    if (index < app::index(Screen::share) || index > app::index(Screen::tutorial)) {
        lastOpened = index;
    }
    show_index(index);
}

void ScreensControl::show(Dialog dialog) {
    if (!dialogCon) {
        host::log_line("screens: no dialog switcher to show dialog " +
                       std::to_string(index(dialog)));
        return;
    }
    dialogCon->show(dialog);
}

void ScreensControl::TurnOffAllDialogs() {
    if (!dialogCon) {
        host::log_line("screens: no dialog switcher to close the dialogs");
        return;
    }
    dialogCon->TurnOffAllDialogs();
}

void ScreensControl::EnableLastScreen() {
    TurnOffAllScreens();
    show_index(lastOpened);
}

void ScreensControl::DestroyInActiveScreens() {
    // The list screens hold every thumbnail; while a picture is painted they are not needed,
    // and they come back with the next load of the scene. Their textures go with them, being
    // freed with their last owner.
    constexpr std::size_t k_list_screens = index(Screen::inspiration) + 1;
    for (std::size_t i = 0; i < k_list_screens && i < screens.size(); ++i) {
        if (host::Node* screen = screens[i]) {
            screen->set_active(false);
            screen->destroy();
            // The entry must be cleared, since the loops over `screens` and show_index test only
            // for null before they use a node.
            screens[i] = nullptr;
        }
    }
}

void ScreensControl::OpenNextImage() {
    OpenImageFromLibrary();
    nextImage = false;
}

// Showing the paint screen also sets lastOpened to its index, the value save_painted_picture looks
// for.
void ScreensControl::OpenImageFromLibrary() {
    show(Screen::paint);
    if (!paintControl) {
        host::log_line("screens: no painting engine to open picture " + std::to_string(textureNum));
        return;
    }
    paintControl->SetUpPaintPlane("library");
}

void ScreensControl::save_painted_picture() {
    if (lastOpened != index(Screen::paint)) {
        return;
    }
    if (!paintControl) {
        host::log_line("screens: no painting engine to save picture " + std::to_string(textureNum));
        return;
    }
    paintControl->save_progress_and_markers();
}

int ScreensControl::shown_screen() const {
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (screens[i] && screens[i]->active_in_hierarchy()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ScreensControl::layout_lines() {
    if (!paintLayout) {
        host::log_line("screens: no paint screen for the layout lines");
        return;
    }
    paintLayout->SetUpLeftAndRightPoints();
}

void ScreensControl::on_created() {
    layout_lines();
}

void ScreensControl::on_started() {
    run_start_sequence();
}

void ScreensControl::run_start_sequence() {
    if (m_started) {
        return;
    }
    // Set before any work, so that a later call, such as the one from on_started after a caller
    // has run the sequence itself, returns at once.
    m_started = true;
    layout_lines();
    soundCtrl = find_sound_player(world());
    if (soundCtrl) {
        soundCtrl->PustiLoop(2);
    }
    TurnOffAllScreens();
    if (!nextImage) {
        show(fromMyWorks ? Screen::my_works : Screen::library);
        return;
    }
    const int next = next_picture(textureNum, KonstanteZaMenjanje::imagesArrangeArray);
    if (next >= CommunicationStatics::numOfImages) {
        textureNum = 0;
        // With the flag cleared, a start sequence that finds it so lands on my works or the
        // library instead of looking for a next picture again.
        nextImage = false;
        world().load_scene("main_scene");
        return;
    }
    // Stored before the question is asked, so that the picture is already chosen whichever way the
    // dialog is answered. nextImage stays set on this path, as only OpenNextImage clears it.
    textureNum = next;
    if (world().settings().has(work_storage::progres_key(next))) {
        if (!dialogCon) {
            host::log_line("screens: no dialog switcher to ask about picture " +
                           std::to_string(next));
            return;
        }
        dialogCon->show(Dialog::continue_or_start_over);
        return;
    }
    OpenNextImage();
}

} // namespace app
