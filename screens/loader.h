#pragma once

// The start scene's loader: a bar that fills over 300 short steps with its percentage beside
// it, then the continue button. The button (or the back key, at any time) hands over to the
// services hub, which goes on to the main scene.
//
// LoaderScena is the component of "loading_scene": a short calm pause, then the main scene
// loads in the background.

#include "screens/touch_buttons.h"

namespace host {
class SpriteRenderer;
class TextLabel;
} // namespace host

namespace app {

class Communication;

class Loader : public TouchButtons {
public:
    Loader() : TouchButtons(BackKey::Always, ClickSound::Never) {}

    static constexpr int k_steps = 300;

    Communication* com = nullptr;
    host::SpriteRenderer* loaderPreko = nullptr;
    host::TextLabel* percentageText = nullptr;
    host::Node* goButton = nullptr;
    host::Node* EmptyImage = nullptr;
    host::Node* FilledImage = nullptr;
    host::Node* additionalLoaderImage = nullptr;

    void ClickOn(const std::string& boxName) override;

protected:
    void back_action() override;
    void shown() override;

private:
    host::Routine Loaduj_Scenu();
};

// The percentage the loader shows after `counter` steps: counter / 3, rounded.
[[nodiscard]] int loader_percentage(int counter);

class LoaderScena : public host::Component {
public:
    void on_shown() override;

private:
    host::Routine Loaduj_Scenu();
};

} // namespace app
