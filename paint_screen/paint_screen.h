#pragma once

// The paint screen: the frame of controls around the picture — the three palettes with their
// pages, the colour memories, the pen highlight, the palette chooser, the tool and header
// buttons, the shade slider panel and the first-run tutorial.
//
// This class is the face that the engine, the dialogs and the scene see. Its work is spread
// over a few files:
//   paint_screen.cpp           showing, first start, the per-frame handler, music, leaving
//   paint_screen_commands.cpp  the click dispatcher
//   paint_screen_palettes.cpp  palettes, colour memories and pen selection
//   paint_screen_pages.cpp     page steps, swipes and the shade slider panel
//   paint_screen_chooser.cpp   the palette chooser's staggered fan-out
// and the parts and plain rules they share live beside it: the first-run tutorial (tutorial),
// the looks of pens and slots (palette_looks), the page ring and the swipe test
// (palette_pages), the caption mover (tutorial_text).

#include "dialogs/paint_screen_link.h"
#include "engine/engine_links.h"
#include "host/color.h"
#include "host/math.h"
#include "host/node.h"
#include "paint_screen/tutorial.h"
#include "screens/screens_control.h"
#include "screens/touch_buttons.h"
#include "screens/tutorial_panel.h"

#include <array>
#include <string>
#include <vector>

namespace host {
class Animator;
class SpriteRenderer;
class TextLabel;
} // namespace host

namespace app {

class PaintControlLogic;
class xmlParser;

class PaintScreen : public TouchButtons,
                    public PaintScreenLink,
                    public PaintScreenDialogLink,
                    public PaintScreenLayoutLink,
                    public TutorialReplayLink {
public:
    PaintScreen();

    // ---- references set in the scene
    PaintControlLogic* paintControl = nullptr;
    NavigationLink* screenControl = nullptr; // the screen switcher
    // The text provider whose language the footer and the captions follow.
    xmlParser* xml = nullptr;

    // ---- palettes and colour memories
    std::vector<host::Color32> penColors;      // the 220 standard pens
    std::vector<host::Color32> shadesColors;   // one per shades pen
    std::vector<host::Color32> myPaletteColor; // one per own-palette slot (50)
    std::vector<host::Node*> cetke;            // the 240 standard-palette nodes, by pen index
    std::vector<host::Node*> cetkeShades;
    std::vector<host::Node*> myColors;
    host::Node* recentPallete = nullptr; // 10 recent-colour slots (pens 220-229)
    host::Node* pickedPallete = nullptr; // 10 picked-colour slots (pens 230-239)
    static inline host::Color customColorPicked{1, 1, 1, 1};
    host::Color32 lastActiveColor{};
    int myColorLastClickedIndex = 0;
    int lastRecentColorIndex = 0;
    int lastPickedColorIndex = 0;
    host::Color defaultBoja{0.949f, 0.949f, 0.949f, 1};

    // ---- palette modes, pens and tools
    bool BucketModeBool = true;
    bool ShadesModeBool = false;
    bool MyPalleteModeBool = false;
    int PenLastOpen = 6;
    int PenPatternLastOpen = 5;
    bool animated = false; // the palette chooser is open
    host::Node* HolderCetke = nullptr;
    host::Node* HolderShades = nullptr;
    host::Node* HolderMyColors = nullptr;
    host::Node* pipetaGO = nullptr;
    std::vector<host::Node*> buttons; // tool buttons: normal look child 0, selected child 1
    host::Node* ShadesButton = nullptr;
    host::Node* StandardButton = nullptr;
    host::Node* MyPalleteButton = nullptr;
    host::Node* shadesText = nullptr;
    host::Node* standardText = nullptr;
    host::Node* myPaletteText = nullptr;
    std::array<host::Animator*, 6> chooserAnimations{}; // chooser animations 1 to 6
    host::Node* Navigation = nullptr;
    // The active-colour indicator: color_bg_active, shade_half_circle_bottom,
    // shade_half_circle_top, color_shade_gradient.
    std::array<host::SpriteRenderer*, 4> activeColorSprites{};
    host::Node* moveSlider2 = nullptr;
    host::Node* krug = nullptr;

    // ---- pages, swipes and the shade panel
    host::Node* CetkaSlider = nullptr;
    host::Node* ShadesSlider = nullptr;
    host::Node* MyPalleteSlider = nullptr;
    std::vector<host::Node*> palletCetke;
    std::vector<host::Node*> palletShades;
    std::vector<host::Node*> palletMyPallete;
    float IdlePosition = 0;
    float IdlePositionShades = 0;
    float IdlePositionMyPallete = 0;
    int arrowCount = 0;
    int arrowCountShades = 0;
    int arrowCountMyPallete = 0;
    bool setPalet = false;
    std::vector<host::Node*> nav; // the 24 navigation dots: idle child 0, current child 1
    host::TextLabel* footerText = nullptr;
    bool allowSwipeLeftRight = true;
    bool allowSwipeTopBottom = true;
    host::Vec3 StartMousePos;
    host::Vec3 EndMousePos;
    float ScreenWidth = 0;
    float ScreenHeight = 0;
    host::Node* testZaAnim = nullptr;   // the shade slider panel
    host::Node* footerObject = nullptr; // the footer that moves with the panel
    host::Node* scroller = nullptr;
    bool animirajNaDole = false;
    bool animirajNaGore = false;
    bool sliderVisible = false;
    float pointLeft = 0;
    float pointRight = 0;
    float pomeraj = 0;
    // The palette area: a gesture that starts on it may be a swipe.
    host::Node* myColider = nullptr;

    // ---- header, frame and music
    bool music = false;
    std::array<host::Node*, 2> musicOnOff{};
    std::array<host::Node*, 2> headerButtons{};
    host::Node* coska_goreLevo = nullptr;
    host::Node* coska_doleLevo = nullptr;
    host::Node* coska_goreDesno = nullptr;
    host::Node* coska_doleDesno = nullptr;
    host::Node* ColorPaletteChooserWrap = nullptr;
    // The colour picker's preview sprite, read by the set-colour command.
    host::SpriteRenderer* spriteForColor = nullptr;
    float temps = 0;    // host time of the last press on the undo button; 0 when none pends
    bool click = false; // a press on the undo button is held

    // ---- tutorial: the tutorial object owns its state; its fields are reached here.
private:
    PaintTutorial m_tutorial;

public:
    TutorialFlags& flags = m_tutorial.flags;
    bool& cetvrtaAnimacija = m_tutorial.cetvrtaAnimacija;
    host::Node*& Tutorial = m_tutorial.Tutorial;
    host::Node*& TutorialTap = m_tutorial.TutorialTap;
    host::Node*& TutorialPinch = m_tutorial.TutorialPinch;
    host::Node*& TutorialSwipeLevoDesno = m_tutorial.TutorialSwipeLevoDesno;
    host::Node*& TutorialSwipeGoreDole = m_tutorial.TutorialSwipeGoreDole;
    host::Node*& TutorialSwipeDoleGore = m_tutorial.TutorialSwipeDoleGore;
    host::Node*& TutorialLongTap = m_tutorial.TutorialLongTap;
    host::Node*& TutorialTextNode = m_tutorial.TutorialTextNode; // the caption box
    host::Node*& tutInfo = m_tutorial.tutInfo;
    host::Node*& tutCompleted = m_tutorial.tutCompleted;
    // The tutorial, which the engine tells of its gestures.
    [[nodiscard]] PaintTutorial& tutorial_guide() { return m_tutorial; }

    // ---- palettes and memories
    void ReadMyColors() override;
    void SetUpPenColor();
    void SetUpMyColors() override;
    void SetUpRecentColors();
    void SetUpPickedColors();
    void AddColorToRecent(host::Color32 boja) override;
    void AddColorToPicked(host::Color32 boja) override;
    void ClickOnMyColor(int broj);
    void SetMyColor();
    // The colour picker has closed, by whatever way: sideways swipes, held back while it was
    // open, work again as they did before it opened.
    void colour_picker_closed();

    // ---- pens and tools
    void ClickOnPen(const std::string& name);
    void SetActivePen(int index);
    void SetAllPensToInActive();
    void BucketMode();
    void ShadesMode();
    void MyPalleteMode();
    void SetActiveButton(int index);
    void FjaKojapokrecePrvuAnim();
    void pokreniSklanjanje();
    void SetActiveColor(host::Color boja);

    // ---- pages and swipes
    void SetUpLeftAndRightPoints() override;
    void SetUpNavButtons(bool fullSlider);
    void SetUpNavigation(int page);
    void RightClickORSwipe();
    void LeftClickORSwipe();
    void CheckPalletPosition();
    void CheckSwipe();
    void SwipeDole();
    void SwipeGore();
    void ZameniMesta();

    // ---- commands and leaving
    void ClickOn(const std::string& boxName) override;
    void ToogleMusic();
    void Share();
    void ContinueToLibraryScren() override;
    void ContinueToShareScren() override;
    void ResetImageFromDialog() override;

    // ---- tutorial
    // Runs the tutorial from its first step again, restricted, when the screen has started
    // (its first start reads the tutorial's keys itself).
    void replay_tutorial() override { m_tutorial.replay(); }
    // While the first run's tutorial restricts the screen, a gesture it holds back shows the
    // current step's hint again at once.
    void remind_current_step() { m_tutorial.remind_current_step(); }

    void on_created() override;
    void on_started() override;
    void on_frame() override;

    // What the dispatcher's rules reach.
    void click_sound_now();
    void tool_button(const std::string& name);
    void mode_button(const std::string& name);
    void palette_chooser_toggle();
    // The tutorial's reaction to a swipe down or the arrow-down button; returns whether the
    // pen step's hint starts once the panel has been told to go down.
    bool tutorial_swipe_down(bool /*from_button*/) { return m_tutorial.swiped_down(); }
    // Starts the pen step's hint when the sideways step is done, the pen step is not, and the
    // shade panel is down (and its hint does not run already).
    void prompt_pen_step() { m_tutorial.prompt_pen_step(); }
    // Whether a released name is one the click dispatcher acts on.
    [[nodiscard]] static bool acts_on(const std::string& name);

protected:
    void shown() override;
    void hidden() override;

private:
    // The palette shown: standard, shades or mine.
    struct Strip {
        host::Node* slider;
        std::vector<host::Node*>* pages;
        float* rest;
        int* counter;
        float ring_width;
        float low;
        float high;
    };
    Strip shown_strip();
    void ease_strip();
    void animate_shade_panel();
    // The shade panel is up or rising (not down, nor on its way down).
    [[nodiscard]] bool shade_panel_raised() const;
    void tint_indicators(const host::Color& c);
    void set_footer(int entry);
    // The shades pen that stands for PenLastOpen.
    [[nodiscard]] int shade_pen() const;
    // The tutorial's reaction to a swipe up; returns whether the swipe-down hint starts once
    // the panel has been told to rise.
    bool tutorial_swipe_up() { return m_tutorial.swiped_up(); }
    void long_press_undo();
    host::Routine KorutinaZaDruguAnim();
    host::Routine KorutinaZaTreciAnim();
    host::Routine KorutinaZaCetvrtiAnim();
    host::Routine KorutinaZaPetiAnim();
    host::Routine korSest();
    host::Routine korPet();
    host::Routine korCetiri();
    host::Routine kor5();
    void restart(const char* name, host::Routine routine);
    void layout_frame();

    bool m_press_on_palette = false; // the last press lay over the palette area
    // Opening the colour picker from an empty slot held sideways swipes back; what they were
    // before, given back when the picker closes.
    bool m_picker_holds_sideways = false;
    bool m_sideways_before_picker = true;
};

// Colour equality of the colour memories: the squared differences of the four components
// sum to less than 1e-10.
bool same_memory_colour(const host::Color& a, const host::Color& b);

} // namespace app
