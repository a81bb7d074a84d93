#pragma once

// How the main scene's components move the user between screens and dialogs. A screen or a
// dialog is named by its type, each value carrying the index that the switchers use (their
// `EnableScreen(int)` and `EnableDialog(int)`, which the runner and the scene data speak in).
//
// Both switchers implement the whole interface: the screen switcher shows screens and hands
// dialogs to the dialog switcher, the dialog switcher shows dialogs and hands screens to the
// screen switcher. A component holds whichever of the two the scene gives it.

namespace app {

// The screens of the main scene, by their index in the screen switcher's `screens`. Indexes 7
// and 8 are not used.
enum class Screen {
    library = 0,
    my_works = 1,
    inspiration = 2,
    paint = 3,
    share = 4,
    language = 5,
    subscribe = 6,
    about = 9,
    tutorial = 10,
    photo_effects = 11,
};

// The dialogs of the main scene, by their index in the dialog switcher's `dialogs`. Indexes 0
// and 3 are not used.
enum class Dialog {
    settings = 1,
    start_over = 2,
    rate = 4,
    low_storage = 5,
    color_picker = 6,
    quit = 7,
    clear_my_palette = 8,
    continue_or_start_over = 9,
};

// The index a switcher knows the screen or dialog by.
[[nodiscard]] constexpr int index(Screen screen) {
    return static_cast<int>(screen);
}
[[nodiscard]] constexpr int index(Dialog dialog) {
    return static_cast<int>(dialog);
}

class NavigationLink {
public:
    virtual ~NavigationLink() = default;
    // Hides every screen and shows `screen`.
    virtual void show(Screen screen) = 0;
    // Hides every dialog and shows `dialog` over the screen shown.
    virtual void show(Dialog dialog) = 0;
    virtual void TurnOffAllDialogs() = 0;
    // Frees the list screens (library, my works, inspiration) while a picture is painted.
    virtual void DestroyInActiveScreens() = 0;
};

} // namespace app
