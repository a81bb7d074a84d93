#pragma once

// Process-wide values that outlive reloads of the main scene, and the app's build-time
// constants. Each group belongs to one component (the screen switcher, the services hub, the
// dialog switcher, the camera fitters); the components derive from their group so the values
// read as `ScreensControl::textureNum` and so on. They live in a layer of their own below the
// painting engine: the engine reads some of them, and every layer above reads and writes
// them, but none of those layers owns another's state.

#include <array>
#include <cstddef>

namespace app {

struct ScreensControlStatics {
    static inline int textureNum = 0;
    static inline int textureCat = 0;
    static inline int textureNumFromMyWorks = 0;
    static inline bool nextImage = false;
    static inline bool fromMyWorks = false;
    static inline bool fromProgressDialog = false;
    static inline bool continueProgress = false;
    // The instance k of the work copy that finishing the picture on the paint screen wrote
    // last; -1 when there is none. The photo-effects screen stores the work under the same k.
    static inline int loadingCopyInstance = -1;

    // Back to the values of a new process.
    static void reset_statics();
};

struct CommunicationStatics {
    static inline int numOfImages = 30;
    static inline bool smallScreen = false;
    static inline float verScrollPoz = 0;

    static void reset_statics();
};

struct DialogsControlStatics {
    static inline bool dialogActive = false;

    static void reset_statics();
};

// What the camera fixers found about the screen: set by the first scene with a fixer and
// kept for the run, so that every later scene is fitted to the same screen.
struct FixIphoneXCameraStatics {
    static inline bool pomerioKameru = false; // a camera was letterboxed
    static inline int width = 0;              // the screen size read first
    static inline int height = 0;
    static inline bool procitao = false;    // width and height have been read
    static inline bool najuziEkran = false; // the narrowest class of screen

    static void reset_statics();
};

// Build-time constants of the app.
struct KonstanteZaMenjanje {
    static constexpr int brojSlika = 30;
    // Entry i is the library slot (grid position in reading order) that shows picture i.
    static constexpr std::array<int, brojSlika> imagesArrangeArray = [] {
        std::array<int, brojSlika> slots{};
        for (int i = 0; i < brojSlika; ++i) {
            slots[static_cast<std::size_t>(i)] = i;
        }
        return slots;
    }();
    // The credits of the app's music on the about screen: its author's page and the deed of
    // its licence (Creative Commons Attribution 3.0).
    static constexpr const char* aboutAppLinkDoAutora = "https://vintaro.app/music";
    static constexpr const char* aboutAppLinkDoLicence =
        "https://creativecommons.org/licenses/by/3.0/";
    // Largest movement, in screen pixels, between a press and its release that still taps.
    static constexpr int StatickaGranicaPomeraja = 30;
};

// Every group back to the values of a new process (a test, or the runner between runs).
void reset_all_statics();

} // namespace app
