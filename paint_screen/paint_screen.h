#pragma once

// The paint screen: the frame of controls around the picture — the three palettes with their
// pages, the colour memories, the pen highlight, the palette chooser, the tool and header
// buttons, the shade slider panel and the first-run tutorial.
//
// This class is the face that the engine, the dialogs and the scene see. Parts that own their
// state do the work of one control each, and the scene hands them their nodes:
//   palette_strip    one palette's holder, slider, pages, rest position, counter and ring
//   color_memory     the recent and the picked colours: slots, running count, keys
//   my_palette       my palette's colours and slots, and its hold on sideways swipes
//   shade_panel      the shade slider panel's movements, the footer, the shade knob
//   palette_chooser  the chooser's staggered fan-out and folding
//   frame_layout     the layout lines, the corner ornaments and the top corner buttons
//   palette_swipes   the gesture over the palette area and what a release did
//   music_switch     the music on or off: looks, settings marker, loop
//   undo_hold        a press held on the undo button
//   pen_set          the pens of the standard and the shades palettes
//   active_color     the colour last chosen and the indicator that shows it
//   tutorial         the first-run tutorial: its flags, hints and hint routines, which the
//                    engine reaches through its typed link
// The face keeps the palette modes and the commands, in a few files:
//   paint_screen.cpp           showing, first start, the per-frame handler, music, leaving
//   paint_screen_commands.cpp  the click dispatcher
//   paint_screen_palettes.cpp  palettes, colour memories and pen selection
//   paint_screen_pages.cpp     page steps, swipes and the shade slider panel
//   paint_screen_chooser.cpp   the palette chooser's toggle
// and the plain rules they share live beside it: the looks of pens and slots (palette_looks),
// the page ring and the swipe test (palette_pages), the caption mover (tutorial_text).

#include "dialogs/paint_screen_link.h"
#include "engine/engine_links.h"
#include "host/color.h"
#include "host/math.h"
#include "host/node.h"
#include "paint_screen/active_color.h"
#include "paint_screen/color_memory.h"
#include "paint_screen/frame_layout.h"
#include "paint_screen/music_switch.h"
#include "paint_screen/my_palette.h"
#include "paint_screen/palette_chooser.h"
#include "paint_screen/palette_strip.h"
#include "paint_screen/palette_swipes.h"
#include "paint_screen/pen_set.h"
#include "paint_screen/shade_panel.h"
#include "paint_screen/tutorial.h"
#include "paint_screen/undo_hold.h"
#include "screens/screens_control.h"
#include "screens/touch_buttons.h"
#include "screens/tutorial_panel.h"

#include <array>
#include <string>
#include <vector>

namespace host {
class Animator;
struct InputState;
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
    // The pens of the standard and the shades palettes, which the scene fills; their colours,
    // nodes, the pen last chosen and the pattern tool's pen stay reachable under their own
    // names.
    [[nodiscard]] PenSet& pens() { return m_pens; }
    [[nodiscard]] std::vector<host::Color32>& penColors() { return m_pens.standard_colors(); }
    [[nodiscard]] std::vector<host::Color32>& shadesColors() { return m_pens.shade_colors(); }
    [[nodiscard]] std::vector<host::Node*>& cetke() { return m_pens.standard_pens(); }
    [[nodiscard]] std::vector<host::Node*>& cetkeShades() { return m_pens.shade_pens(); }
    [[nodiscard]] int& PenLastOpen() { return m_pens.last_open(); }
    [[nodiscard]] int& PenPatternLastOpen() { return m_pens.pattern(); }
    static inline host::Color customColorPicked{1, 1, 1, 1};
    // The colour last chosen and the indicator that shows it, whose sprites the scene
    // attaches; both stay reachable under their own names.
    [[nodiscard]] ActiveColor& active_color() { return m_active; }
    [[nodiscard]] host::Color32& lastActiveColor() { return m_active.color(); }
    [[nodiscard]] std::array<host::SpriteRenderer*, 4>& activeColorSprites() {
        return m_active.sprites();
    }
    // The two colour memories on the last two pages of the standard palette: the recent
    // colours (pens 220-229) and the picked colours (pens 230-239); the scene attaches their
    // slots. Their slot holders and running counts stay reachable under their own names.
    [[nodiscard]] ColorMemory& recent_memory() { return m_recent; }
    [[nodiscard]] ColorMemory& picked_memory() { return m_picked; }
    [[nodiscard]] host::Node* recentPallete() const { return m_recent.slots(); }
    [[nodiscard]] host::Node* pickedPallete() const { return m_picked.slots(); }
    [[nodiscard]] int& lastRecentColorIndex() { return m_recent.count(); }
    [[nodiscard]] int& lastPickedColorIndex() { return m_picked.count(); }
    // My palette, whose slots the scene attaches; its colours and slots stay reachable under
    // their own names.
    [[nodiscard]] MyPalette& my_palette() { return m_my_palette; }
    [[nodiscard]] std::vector<host::Color32>& myPaletteColor() { return m_my_palette.colors(); }
    [[nodiscard]] std::vector<host::Node*>& myColors() { return m_my_palette.slots(); }

    // ---- palette modes, pens and tools
    bool BucketModeBool = true;
    bool ShadesModeBool = false;
    bool MyPalleteModeBool = false;
    host::Node* pipetaGO = nullptr;
    std::vector<host::Node*> buttons; // tool buttons: normal look child 0, selected child 1
    // The palette chooser, whose nodes the scene attaches; whether it is open, its mode
    // buttons with their labels and the navigation dots it hides stay reachable under their
    // own names.
    [[nodiscard]] PaletteChooser& palette_chooser() { return m_chooser; }
    [[nodiscard]] bool& animated() { return m_chooser.open(); }
    [[nodiscard]] host::Node* ShadesButton() const { return m_chooser.nodes().shades_button; }
    [[nodiscard]] host::Node* StandardButton() const { return m_chooser.nodes().standard_button; }
    [[nodiscard]] host::Node* MyPalleteButton() const { return m_chooser.nodes().mine_button; }
    [[nodiscard]] host::Node* shadesText() const { return m_chooser.nodes().shades_text; }
    [[nodiscard]] host::Node* standardText() const { return m_chooser.nodes().standard_text; }
    [[nodiscard]] host::Node* myPaletteText() const { return m_chooser.nodes().mine_text; }
    [[nodiscard]] host::Node* Navigation() const { return m_chooser.nodes().navigation; }

    // ---- pages, swipes and the shade panel
    // The strips of the standard palette (22 pages of pens, then the recent and the picked
    // colours), the shades palette and my palette; the scene attaches their nodes.
    [[nodiscard]] PaletteStrip& standard_strip() { return m_standard; }
    [[nodiscard]] PaletteStrip& shades_strip() { return m_shades; }
    [[nodiscard]] PaletteStrip& my_strip() { return m_mine; }
    // Each strip's pages, rest position and page counter, under their own names.
    [[nodiscard]] std::vector<host::Node*>& palletCetke() { return m_standard.pages(); }
    [[nodiscard]] std::vector<host::Node*>& palletShades() { return m_shades.pages(); }
    [[nodiscard]] std::vector<host::Node*>& palletMyPallete() { return m_mine.pages(); }
    [[nodiscard]] float& IdlePosition() { return m_standard.rest(); }
    [[nodiscard]] float& IdlePositionShades() { return m_shades.rest(); }
    [[nodiscard]] float& IdlePositionMyPallete() { return m_mine.rest(); }
    [[nodiscard]] int& arrowCount() { return m_standard.counter(); }
    [[nodiscard]] int& arrowCountShades() { return m_shades.counter(); }
    [[nodiscard]] int& arrowCountMyPallete() { return m_mine.counter(); }
    bool setPalet = false;
    std::vector<host::Node*> nav; // the 24 navigation dots: idle child 0, current child 1
    host::TextLabel* footerText = nullptr;
    // The gesture over the palette: the press and release points, the screen size and the
    // palette area (a gesture that starts on it may be a swipe), which the scene attaches.
    [[nodiscard]] PaletteSwipes& palette_swipes() { return m_swipes; }
    // Whether sideways and vertical swipes are acted on, under their own names.
    [[nodiscard]] bool& allowSwipeLeftRight() { return m_swipes.sideways_on(); }
    [[nodiscard]] bool& allowSwipeTopBottom() { return m_swipes.vertical_on(); }
    // The shade slider panel with the footer that moves with it, the scroller and the shade
    // knob with its magnifier; the scene attaches them. The panel and whether it has come up
    // stay reachable under their own names.
    [[nodiscard]] ShadePanel& shade_panel() { return m_shade_panel; }
    [[nodiscard]] host::Node* testZaAnim() const { return m_shade_panel.panel(); }
    [[nodiscard]] bool& sliderVisible() { return m_shade_panel.up(); }

    // ---- header, frame and music
    // The music switch, whose two looks the scene attaches; they stay reachable under their
    // own name.
    [[nodiscard]] MusicSwitch& music_switch() { return m_music; }
    [[nodiscard]] std::array<host::Node*, 2>& musicOnOff() { return m_music.looks(); }
    // The corner ornaments, the two top corner buttons and the layout lines between them;
    // the scene attaches the nodes.
    [[nodiscard]] FrameLayout& frame_layout() { return m_frame; }
    // The colour picker's preview sprite, read by the set-colour command.
    host::SpriteRenderer* spriteForColor = nullptr;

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
    void color_picker_closed();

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
    // The strip of the palette shown: standard, shades or mine.
    PaletteStrip& shown_strip();
    void ease_strip();
    // The shade panel is up or rising (not down, nor on its way down).
    [[nodiscard]] bool shade_panel_raised() const { return m_shade_panel.raised(); }
    void tint_indicators(const host::Color& c) { m_active.show(c); }
    void set_footer(int entry);
    // The shades pen that stands for PenLastOpen.
    [[nodiscard]] int shade_pen() const { return m_pens.shade_pen(); }
    // The tutorial's reaction to a swipe up; returns whether the swipe-down hint starts once
    // the panel has been told to rise.
    bool tutorial_swipe_up() { return m_tutorial.swiped_up(); }
    void long_press_undo();
    void layout_frame();
    // The frame handler's steps: keys (false when the back key left the screen), a press and
    // a release.
    bool handle_keys(const host::InputState& in);
    void handle_press(const host::InputState& in, double now);
    void handle_release(const host::InputState& in);

    ColorMemory m_recent;
    ColorMemory m_picked;
    PaletteStrip m_standard{{168, 85, 177}};
    PaletteStrip m_shades{{84, 85, 127}};
    PaletteStrip m_mine{{35, 90, 108}};
    MyPalette m_my_palette;
    ShadePanel m_shade_panel;
    PaletteChooser m_chooser;
    FrameLayout m_frame;
    MusicSwitch m_music;
    UndoHold m_undo_hold;
    PenSet m_pens;
    ActiveColor m_active;
    PaletteSwipes m_swipes;
};

} // namespace app
