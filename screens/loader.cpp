/*
 * Runs the start loader and the short wait of the loading scene, both as coroutines started when
 * their component is shown. Loader's routine writes the bar and the label at each step and tells
 * com when the last step is done. A tap on GoButton and the back action both end in the same call
 * on com, but only the tap swaps the button's nodes for the additional loader image.
 */
#include "screens/loader.h"

#include "host/renderers.h"
#include "host/world.h"
#include "shell/communication.h"

#include <cmath>
#include <string>

namespace app {

int loader_percentage(int counter) {
    return static_cast<int>(std::lround(static_cast<double>(counter) / 3.0));
}

void Loader::shown() {
    start_routine("Loaduj_Scenu", Loaduj_Scenu());
}

host::Routine Loader::Loaduj_Scenu() {
    // Timed waits need time to pass at its normal rate.
    world().time().time_scale = 1;
    int counter = 0;
    for (;;) {
        co_await host::seconds(0.01);
        if (loaderPreko) {
            loaderPreko->fill_amount = static_cast<float>(counter) / k_steps;
        }
        if (percentageText) {
            percentageText->text = std::to_string(loader_percentage(counter)) + " %";
        }
        ++counter;
        // The test follows the increment, so the last values drawn belong to counter 299: a fill
        // of 299/300 and the text "100 %", as 99.67 rounds up.
        if (counter >= k_steps) {
            if (com) {
                com->UpaliContinueDugme();
            }
            co_return;
        }
    }
}

void Loader::ClickOn(const std::string& boxName) {
    if (boxName != "GoButton") {
        return;
    }
    for (host::Node* n : {goButton, EmptyImage, FilledImage}) {
        if (n) {
            n->set_active(false);
        }
    }
    if (percentageText) {
        percentageText->node().set_active(false);
    }
    if (additionalLoaderImage) {
        additionalLoaderImage->set_active(true);
    }
    if (com) {
        com->ClickOnContinueButton();
    }
}

void Loader::back_action() {
    if (com) {
        com->ClickOnContinueButton();
    }
}

void LoaderScena::on_shown() {
    start_routine("Loaduj_Scenu", Loaduj_Scenu());
}

host::Routine LoaderScena::Loaduj_Scenu() {
    co_await host::seconds(0.2);
    world().load_scene("main_scene", host::LoadMode::Background);
}

} // namespace app
