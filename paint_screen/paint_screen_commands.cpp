// The paint screen's click dispatcher: what a released button does. The rules are ordered
// tables, tried in the order the behaviour defines.

#include "engine/paint_control_logic.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/world.h"
#include "paint_screen/paint_screen.h"
#include "session/app_statics.h"
#include "session/usage_events_link.h"

#include <array>
#include <functional>

namespace app {
namespace {

constexpr int k_click_sound = 0;
constexpr int k_pen_sound = 5;

// One exact name and what it does. The action is a plain function pointer, so its lambda can
// capture nothing and reaches the screen only through s; that is why helpers such as tool_button
// and click_sound_now are public.
struct Rule {
    const char* name;
    void (*action)(PaintScreen& s);
};

// The rules tried after the pens, in order; the first that matches acts.
const std::array<Rule, 17> k_rules{{
    {"SettingsButton",
     [](PaintScreen& s) {
         // ClickOn plays no sound for the table's rules, so each action does it, directly or
         // through tool_button and mode_button. A new rule has to do the same to be heard.
         s.click_sound_now();
         if (s.dialogCon) {
             s.dialogCon->show(Dialog::settings);
         }
     }},
    {"LeftArrowButton",
     [](PaintScreen& s) {
         s.click_sound_now();
         s.LeftClickORSwipe();
     }},
    {"RightArrowButton",
     [](PaintScreen& s) {
         s.click_sound_now();
         s.RightClickORSwipe();
     }},
    {"UndoButton",
     [](PaintScreen& s) {
         s.click_sound_now();
         if (s.paintControl) {
             s.paintControl->UndoFunction();
         }
         usage_event("Klik: Undo");
     }},
    {"ResetButton",
     [](PaintScreen& s) {
         s.click_sound_now();
         if (s.dialogCon) {
             // Also reached without a tap on this button: long_press_undo sends "ResetButton"
             // through ClickOn.
             s.dialogCon->show(Dialog::start_over);
         }
         usage_event("Klik: Reset");
     }},
    {"BucketButton", [](PaintScreen& s) { s.tool_button("BucketButton"); }},
    {"BrushButton", [](PaintScreen& s) { s.tool_button("BrushButton"); }},
    {"EraseButton", [](PaintScreen& s) { s.tool_button("EraseButton"); }},
    {"ShareButton",
     [](PaintScreen& s) {
         s.click_sound_now();
         s.Share();
     }},
    {"PatternButton", [](PaintScreen& s) { s.tool_button("PatternButton"); }},
    {"WatterColorButton", [](PaintScreen& s) { s.tool_button("WatterColorButton"); }},
    {"StickerButton", [](PaintScreen& s) { s.tool_button("StickerButton"); }},
    {"MyPalleteButton", [](PaintScreen& s) { s.mode_button("MyPalleteButton"); }},
    {"ShadesButton", [](PaintScreen& s) { s.mode_button("ShadesButton"); }},
    {"StandardButton", [](PaintScreen& s) { s.mode_button("StandardButton"); }},
    {"ColorPaletteChooserWrap",
     [](PaintScreen& s) {
         s.click_sound_now();
         s.palette_chooser_toggle();
     }},
    {"color_shade_arrow_down",
     [](PaintScreen& s) {
         s.click_sound_now();
         // The order matters. The tutorial is told of the swipe first and answers whether a hint
         // should follow; SwipeDole then sends the panel down; only then may prompt_pen_step run,
         // because it starts the hint only when the panel counts as down.
         const bool prompt_pen = s.tutorial_swipe_down(true);
         s.SwipeDole();
         if (prompt_pen) {
             s.prompt_pen_step();
         }
     }},
}};

// The names tried before the pens, each acting when it matches.
constexpr std::array<const char*, 5> k_first_names{"PipetaGO", "DoneButton", "CancelButton",
                                                   "BackButton", "MusicButton"};

} // namespace

// Mirrors the matching in ClickOn without acting: "Pen12" passes by its part "Pen", "UndoButton"
// by its table entry, and an empty name fails. handle_release uses it in the restricted first run
// to decide whether a tap deserves a reminder, so a name added to ClickOn outside k_rules must be
// added here or in k_first_names too.
bool PaintScreen::acts_on(const std::string& name) {
    if (contains(name, "Pen") || contains(name, "ButtonSetColor")) {
        return true;
    }
    for (const char* first : k_first_names) {
        if (name == first) {
            return true;
        }
    }
    for (const Rule& rule : k_rules) {
        if (name == rule.name) {
            return true;
        }
    }
    return false;
}

// Tries exact names, then pens by part of the name, then the table, then the set-colour button.
// The four names before the music button do not return, but none of them matches a later step, so
// each still acts once.
void PaintScreen::ClickOn(const std::string& boxName) {
    auto sound = [this](int index) {
        if (soundCtrl) {
            soundCtrl->PustiZvuk(index);
        }
    };
    // 1. Any click starts the music again, when it is on and has stopped.
    if (!boxName.empty() && soundCtrl) {
        soundCtrl->PustiLoop(2);
    }
    PaintControlLogic* engine = paintControl;
    // 2. The eyedropper, back and music; each matched rule acts and the dispatch goes on.
    if (boxName == "PipetaGO") {
        sound(k_click_sound);
        if (engine) {
            engine->PipetaClick();
        }
    }
    if (boxName == "DoneButton") {
        sound(k_click_sound);
        if (engine) {
            engine->DoneClick();
        }
    }
    if (boxName == "CancelButton") {
        sound(k_click_sound);
        if (engine) {
            engine->CancelClick();
        }
    }
    if (boxName == "BackButton") {
        ScreensControlStatics::nextImage = false;
        sound(k_click_sound);
        if (engine) {
            engine->SaveCurrentProgress();
        }
    }
    if (boxName == "MusicButton") {
        sound(k_click_sound);
        // A reference into the switch, so the flip changes the state that ToogleMusic then
        // applies. If it was on, it becomes false, the "IskljucujeMuziku" event is sent and the
        // off state is applied.
        bool& music = m_music.on();
        music = !music;
        usage_event(music ? "TesterA: UkljucujeMuziku" : "TesterA: IskljucujeMuziku");
        ToogleMusic();
        return;
    }
    // 3. Pens.
    if (contains(boxName, "Pen")) {
        sound(k_pen_sound);
        // With the chooser open a pen tap is heard but goes no further: no pen is chosen and the
        // tutorial does not count it.
        if (m_chooser.open()) {
            return;
        }
        ClickOnPen(boxName);
        m_tutorial.pen_tapped();
        return;
    }
    // 4. The first rule that matches acts.
    for (const Rule& rule : k_rules) {
        // Whole names are compared, so "ShadesButton" cannot be taken for a longer name that
        // contains it.
        if (boxName == rule.name) {
            rule.action(*this);
            return;
        }
    }
    if (contains(boxName, "ButtonSetColor")) {
        sound(k_click_sound);
        if (spriteForColor) {
            // SetMyColor takes no argument, so the preview's colour is put in customColorPicked
            // before the call. Without a preview sprite the previous value stays, white if none
            // was ever picked.
            customColorPicked = spriteForColor->tint;
        }
        SetMyColor();
        if (dialogCon) {
            dialogCon->TurnOffAllDialogs();
        }
        allowSwipeLeftRight() = true;
        world().set_active_render_target(nullptr);
    }
}

void PaintScreen::click_sound_now() {
    if (soundCtrl) {
        soundCtrl->PustiZvuk(k_click_sound);
    }
}

void PaintScreen::tool_button(const std::string& name) {
    click_sound_now();
    static constexpr std::pair<std::string_view, std::string_view> k_tool_events[] = {
        {"BucketButton", "Klik: Kantica"},    {"BrushButton", "Klik: Olovka"},
        {"EraseButton", "Klik: Gumica"},      {"PatternButton", "Klik: Patern"},
        {"WatterColorButton", "Klik: Sprej"}, {"StickerButton", "Klik: Stiker"}};
    // The names in the table differ, so at most one event is sent although the loop does not stop
    // at a match.
    for (const auto& [tool, event] : k_tool_events) {
        if (name == tool) {
            usage_event(event);
        }
    }
    // Decides only which pen is highlighted. The pattern tool has a pen of its own, so returning
    // to the brush brings back the ordinary one; stickers use no pen, and the eraser matches no
    // branch and leaves the highlight alone.
    if (name == "BucketButton") {
        BucketMode();
        SetActivePen(PenLastOpen());
    } else if (name == "BrushButton" || name == "WatterColorButton") {
        SetActivePen(PenLastOpen());
    } else if (name == "PatternButton") {
        SetActivePen(PenPatternLastOpen());
    } else if (name == "StickerButton") {
        SetAllPensToInActive();
    }
}

void PaintScreen::mode_button(const std::string& name) {
    click_sound_now();
    // Folds the chooser whichever mode was picked. The open flag is cleared here directly, because
    // pens are ignored while it is set.
    pokreniSklanjanje();
    m_chooser.enable_buttons(false);
    m_chooser.open() = false;
    ZameniMesta();
    // The conversion turns a negative number into a huge one, so the single size test below
    // rejects it as well: -1 becomes the largest std::size_t and no tint happens.
    const auto pen = static_cast<std::size_t>(PenLastOpen());
    if (name == "StandardButton") {
        BucketMode();
        SetActivePen(PenLastOpen());
        if (pen < penColors().size()) {
            tint_indicators(host::to_color(penColors()[pen]));
        }
    } else if (name == "ShadesButton") {
        ShadesMode();
        // The shades palette has its own pen numbers, so PenLastOpen is translated before it is
        // highlighted or used as an index into shadesColors().
        const auto shade = static_cast<std::size_t>(shade_pen());
        SetActivePen(static_cast<int>(shade));
        if (shade < shadesColors().size()) {
            tint_indicators(host::to_color(shadesColors()[shade]));
        }
    } else {
        // Takes every remaining name; the table passes only "MyPalleteButton" this way. The usage
        // event below falls through in the same manner, so a fourth mode would need its own case
        // in both places.
        MyPalleteMode();
    }
    usage_event(name == "StandardButton" ? "Klik: Standard"
                : name == "ShadesButton" ? "Klik: Shades"
                                         : "Klik: My Pallete");
}

} // namespace app
