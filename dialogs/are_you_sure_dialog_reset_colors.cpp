/*
 * Handles the answers to the question about clearing the user's own colours. Each recognised
 * button returns to the settings dialog, and Yes empties the stored palette first, so the settings
 * dialog opens only after the colours are gone.
 */
#include "dialogs/are_you_sure_dialog_reset_colors.h"

#include "engine/work_storage.h"
#include "host/settings_store.h"
#include "host/world.h"

namespace app {

void AreYouSureDialogResetColors::back_to_settings() {
    close_all();
    if (dialogCon) {
        dialogCon->show(Dialog::settings);
    }
}

void AreYouSureDialogResetColors::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    if (contains(boxName, "CloseButton")) {
        back_to_settings();
    } else if (contains(boxName, "YesButton")) {
        ClearMyPallete();
        back_to_settings();
    } else if (contains(boxName, "NoButton")) {
        back_to_settings();
    }
}

void AreYouSureDialogResetColors::ClearMyPallete() {
    auto& settings = world().settings();
    for (int n = 0; n < 50; ++n) {
        const std::string key = work_storage::my_color_key(n);
        if (settings.has(key)) {
            settings.remove(key);
        }
    }
    // The keys are gone by now, so rereading gives the emptied palette that SetUpMyColors then
    // tints from.
    if (paintScreen) {
        paintScreen->ReadMyColors();
        paintScreen->SetUpMyColors();
    }
}

} // namespace app
