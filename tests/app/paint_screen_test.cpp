// The paint screen as a whole, driven through the real app without a window: the press and
// release rule of its buttons, the long press on undo, dialogs over it, the palette pages,
// the colour memories across launches, and the desktop keys.

#include "dialogs/dialogs_control.h"
#include "engine/work_storage.h"
#include "host/renderers.h"
#include "host/world.h"
#include "localisation/xml_parser.h"
#include "paint_fixture.h"
#include "paint_screen/palette_looks.h"

#include <limits>

namespace app_test {
namespace {

namespace ws = app::work_storage;

class PaintScreenTest : public PaintApp {
protected:
    void start(bool tutorial_done = true) {
        launch(tutorial_done);
        open_ready(0);
    }
    // The index of the dialog shown, or -1.
    int dialog() {
        auto* control = world().find_any("DialogsControl")->get_component<app::DialogsControl>();
        return control->shown_dialog();
    }
    std::string text(int entry) { return m_screen->xml->VratiMiTekst(entry); }
    host::Color32 pen(int i) { return m_screen->penColors()[static_cast<std::size_t>(i)]; }
    // The middle of the palette tray, which stays put while pages move.
    host::Vec2 palette_middle() { return ui_point("PalletBand"); }
    // Sideways or vertical drags over the palette, far enough to be swipes.
    void swipe(float dx, float dy) {
        // Left of the middle, away from the shade knob when the shade panel is up.
        const host::Vec2 from{palette_middle().x - 60, palette_middle().y};
        mouse_drag(from, {from.x + dx, from.y + dy});
    }
    void press(const std::string& name) { input().mouse_down(ui_point(name)); }
    void release(const std::string& name) {
        input().mouse_up(ui_point(name));
        frames(1);
    }
};

TEST_F(PaintScreenTest, AButtonClicksOnlyWhenReleasedOverTheNodeItWasPressedOn) {
    start();
    // Pressed on one pen, released on the pen below it: no pen is chosen.
    input().mouse_down(ui_point("Pen2"));
    frames(1);
    input().mouse_up(ui_point("Pen7"));
    frames(2);
    EXPECT_EQ(m_engine->fill_color, pen(6));
    // Pressed, slid off onto the picture and back: the pen is chosen.
    input().mouse_down(ui_point("Pen2"));
    frames(1);
    input().mouse_move(screen_of(10, 10));
    frames(1);
    input().mouse_move(ui_point("Pen2"));
    frames(1);
    input().mouse_up(ui_point("Pen2"));
    frames(1);
    EXPECT_EQ(m_engine->fill_color, pen(2));
    // A button hidden while pressed comes back unpressed.
    press("UndoButton");
    frames(1);
    host::Node* undo = world().find("UndoButton");
    EXPECT_TRUE(undo->get_component<host::Animator>()->get_bool("buttonPressed"));
    undo->set_active(false);
    undo->set_active(true);
    EXPECT_FALSE(undo->get_component<host::Animator>()->get_bool("buttonPressed"));
}

TEST_F(PaintScreenTest, HoldingUndoOpensTheStartOverQuestionWhileAShortPressUndoes) {
    struct Case {
        double hold;
        bool opens_dialog;
    };
    for (const Case c : {Case{1.6, true}, Case{1.4, false}}) {
        SCOPED_TRACE(c.hold);
        start();
        // Each launch continues the picture of the one before; what matters is what the fill
        // changed.
        const host::Color32 before = pixel(10, 20);
        tap_pixel(10, 20);
        frames(10);
        const host::Color32 filled = pixel(10, 20);
        ASSERT_NE(before, filled);
        const int steps = m_engine->korak;
        ASSERT_GE(steps, 1);
        press("UndoButton");
        wait(c.hold);
        // The question opens while the finger is still down.
        EXPECT_EQ(dialog(), c.opens_dialog ? 2 : -1);
        input().mouse_up(ui_point(c.opens_dialog ? "Block" : "UndoButton"));
        wait(0.5);
        EXPECT_EQ(m_engine->korak, c.opens_dialog ? steps : steps - 1);
        EXPECT_EQ(pixel(10, 20), c.opens_dialog ? filled : before);
    }
}

TEST_F(PaintScreenTest, TheStartOverQuestionResetsOnYesAndTheBackKeyOnlyClosesIt) {
    start();
    tap_pixel(10, 20);
    frames(10);
    click("ResetButton");
    ASSERT_EQ(dialog(), 2);
    EXPECT_TRUE(app::DialogsControl::dialogActive);
    // The back key closes the question and does not leave the picture.
    input().key_released("back");
    frames(3);
    EXPECT_EQ(dialog(), -1);
    EXPECT_FALSE(app::DialogsControl::dialogActive);
    EXPECT_EQ(world().scene_name(), "main_scene");
    EXPECT_TRUE(world().find("PaintScreen"));
    EXPECT_EQ(pixel(10, 20), k_red);
    // A tap on the picture while the question is open does not fill; yes starts over.
    click("ResetButton");
    tap_pixel(50, 10);
    EXPECT_EQ(pixel(50, 10), (host::Color32{255, 255, 255, 255}));
    click("YesButton");
    wait(0.5);
    EXPECT_EQ(dialog(), -1);
    EXPECT_EQ(pixel(10, 20), (host::Color32{255, 255, 255, 255}));
}

TEST_F(PaintScreenTest, PalettePagesMoveAsARingWithTheirDotsAndFooter) {
    struct Case {
        const char* palette; // the chooser's mode button, or null for the standard palette
        const char* arrow;
        int steps;
        int page;
        float rest;
        int footer;
    };
    const Case cases[] = {
        {nullptr, "LeftArrowButton", 1, 23, 7, 128},
        {nullptr, "LeftArrowButton", 2, 22, 14, 117},
        {nullptr, "RightArrowButton", 24, 0, -168, 86},
        {"MyPalleteButton", "RightArrowButton", 10, 0, -70, 86},
        {"ShadesButton", "LeftArrowButton", 3, 9, 21, 86},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.arrow) + " x" + std::to_string(c.steps));
        start();
        if (c.palette) {
            click("ColorPaletteChooserWrap");
            wait(1.2);
            click(c.palette);
            wait(0.6);
        }
        for (int i = 0; i < c.steps; ++i) {
            click(c.arrow);
        }
        wait(3);
        const bool mine = c.palette && std::string(c.palette) == "MyPalleteButton";
        const bool shades = c.palette && std::string(c.palette) == "ShadesButton";
        const int counter = mine     ? m_screen->arrowCountMyPallete()
                            : shades ? m_screen->arrowCountShades()
                                     : m_screen->arrowCount();
        const float rest = mine     ? m_screen->IdlePositionMyPallete()
                           : shades ? m_screen->IdlePositionShades()
                                    : m_screen->IdlePosition();
        EXPECT_EQ(counter, c.page);
        EXPECT_FLOAT_EQ(rest, c.rest);
        EXPECT_EQ(m_screen->footerText->text, text(c.footer));
        EXPECT_TRUE(m_screen->nav[static_cast<std::size_t>(c.page)]->child(1)->active_self());
        // The page shown sits where page 0 sat at the start.
        const auto& pages = mine     ? m_screen->palletMyPallete()
                            : shades ? m_screen->palletShades()
                                     : m_screen->palletCetke();
        EXPECT_NEAR(pages[static_cast<std::size_t>(c.page)]->world_position().x, 100 - 0.41f,
                    0.02f);
    }
}

TEST_F(PaintScreenTest, ASwipeOverThePalettePagesAndAVerticalOneRaisesTheShadePanel) {
    start();
    swipe(-150, 0); // to the left: the next page
    wait(2);
    EXPECT_EQ(m_screen->arrowCount(), 1);
    swipe(-150, 120); // too steep: nothing
    wait(1);
    EXPECT_EQ(m_screen->arrowCount(), 1);
    swipe(0, 60); // up: the shade panel rises and sideways swipes are off
    wait(2);
    EXPECT_TRUE(m_screen->sliderVisible());
    EXPECT_NEAR(m_screen->testZaAnim()->local_position.y, -3.8f, 0.02f);
    EXPECT_FALSE(m_screen->allowSwipeLeftRight());
    swipe(-150, 0);
    wait(1);
    EXPECT_EQ(m_screen->arrowCount(), 1);
    click("color_shade_arrow_down");
    wait(2);
    EXPECT_FALSE(m_screen->sliderVisible());
    EXPECT_TRUE(m_screen->allowSwipeLeftRight());
}

TEST_F(PaintScreenTest, ColorMemoriesSurviveARelaunch) {
    start();
    click("Pen2");
    tap_pixel(10, 20);
    frames(10);
    const host::Color32 picked{12, 200, 40, 255};
    m_screen->AddColorToPicked(picked);
    // A new colour goes to the picked-colours page and is chosen there.
    EXPECT_EQ(m_screen->arrowCount(), 0) << "the page counter is left as it was";
    EXPECT_TRUE(app::pen_selected(*m_screen->cetke()[230]));
    EXPECT_EQ(host::to_color32(m_screen->activeColorSprites()[0]->tint), picked)
        << "the active colour shows the colour taken";
    start();
    EXPECT_EQ(m_screen->lastRecentColorIndex(), 1);
    EXPECT_EQ(m_screen->lastPickedColorIndex(), 1);
    EXPECT_EQ(host::to_color32(app::slot_tint(*m_screen->recentPallete()->child(0))), pen(2));
    EXPECT_EQ(host::to_color32(app::slot_tint(*m_screen->pickedPallete()->child(0))), picked);
    // A remembered colour is chosen from its slot and becomes the fill colour.
    for (int i = 0; i < 2; ++i) {
        click("LeftArrowButton");
    }
    wait(3);
    click("Pen220");
    EXPECT_EQ(m_engine->fill_color, pen(2));
    EXPECT_EQ(m_screen->PenLastOpen(), 6) << "a memory slot leaves the last pen as it was";
}

TEST_F(PaintScreenTest, MySlotsAreTintedWithTheirColorsEachTimeTheScreenIsBuilt) {
    const host::Color stored{0.2f, 0.6f, 0.4f, 1};
    const host::Color32 grey{242, 242, 242, 255};
    // The three looks of a slot (empty, selected, filled) are all tinted alike.
    auto looks_tinted = [](host::Node& slot, host::Color32 c) {
        for (int i = 0; i < 3; ++i) {
            auto* look = slot.child(0)->child(i)->get_component<host::SpriteRenderer>();
            if (host::to_color32(look->tint) != c) {
                return false;
            }
        }
        return true;
    };
    launch();
    ws::write_color(settings(), "myColor7", stored);
    for (const char* built : {"launch", "return from the library"}) {
        SCOPED_TRACE(built);
        if (std::string(built) == "launch") {
            launch();
        } else {
            open_ready(0);
            input().key_released("back");
            wait(1);
            ASSERT_EQ(switcher().shown_screen(), 0);
            m_screen = world().find_any("PaintScreen")->get_component<app::PaintScreen>();
        }
        // Before my palette has ever been shown.
        EXPECT_TRUE(looks_tinted(*m_screen->myColors()[7], host::to_color32(stored)));
        EXPECT_TRUE(app::my_slot_shows(*m_screen->myColors()[7], app::SlotLook::Filled));
        EXPECT_EQ(m_screen->myPaletteColor()[7], host::to_color32(stored));
        EXPECT_TRUE(looks_tinted(*m_screen->myColors()[0], grey));
        EXPECT_TRUE(app::my_slot_shows(*m_screen->myColors()[0], app::SlotLook::Empty));
    }
}

TEST_F(PaintScreenTest, StoredColorsThatDoNotDecodeAreIgnoredWithOneLine) {
    // Texts that are not a stored colour: not Base64, too short, a foreign type code, and a
    // record holding a value that is not a number.
    const std::string nan_record =
        ws::encode_color({std::numeric_limits<float>::quiet_NaN(), 0, 0, 1});
    for (const std::string& bad : {std::string("!!!"), std::string("AAAA"),
                                   std::string("AQAAAAAAAAAAAAAAAAAAAAAA"), nan_record}) {
        SCOPED_TRACE(bad);
        launch();
        settings().set_string("recentColor0", bad);
        settings().set_int("lastRecentColor", 0);
        settings().set_string("myColor3", bad);
        launch();
        host_test::LogCapture log;
        open_ready(0);
        EXPECT_EQ(app::slot_tint(*m_screen->recentPallete()->child(0)).r, 0.92f);
        EXPECT_TRUE(app::my_slot_shows(*m_screen->myColors()[3], app::SlotLook::Empty));
        EXPECT_EQ(m_screen->myPaletteColor()[3], (host::Color32{242, 242, 242, 255}));
        std::size_t lines = 0;
        for (const auto& line : log.lines()) {
            lines += line.find("recentColor0") != std::string::npos;
        }
        EXPECT_EQ(lines, 1u);
    }
}

TEST_F(PaintScreenTest, TheChooserSwitchesPalettesAndPensWaitWhileItIsOpen) {
    start();
    click("ColorPaletteChooserWrap");
    wait(1.2);
    EXPECT_TRUE(m_screen->animated());
    EXPECT_FALSE(m_screen->Navigation()->active_self());
    // Pens are under the open chooser: a tap there does not change the colour.
    mouse_tap(ui_point("Pen6"));
    EXPECT_EQ(m_engine->fill_color, pen(6));
    click("ShadesButton");
    wait(0.6);
    EXPECT_TRUE(m_screen->ShadesModeBool);
    EXPECT_FALSE(m_screen->animated());
    EXPECT_FALSE(m_screen->pipetaGO->active_self());
    EXPECT_EQ(m_screen->footerText->text, text(85));
    EXPECT_EQ(m_engine->fill_color, m_screen->shadesColors()[6]);
    EXPECT_EQ(m_screen->lastActiveColor(), pen(6)) << "opening the shades keeps the last colour";
    click("Pen3");
    EXPECT_EQ(m_engine->fill_color, m_screen->shadesColors()[3]);
    // Back on the standard palette, pen 3 is highlighted and the shade stays the colour.
    click("ColorPaletteChooserWrap");
    wait(1.2);
    click("StandardButton");
    wait(0.6);
    EXPECT_TRUE(m_screen->BucketModeBool);
    EXPECT_TRUE(app::pen_selected(*m_screen->cetke()[3]));
    EXPECT_EQ(m_engine->fill_color, m_screen->shadesColors()[3]);
    EXPECT_TRUE(m_screen->Navigation()->active_self());
}

TEST_F(PaintScreenTest, TheBackKeyFoldsAnOpenChooserAwayBeforeItLeavesThePicture) {
    start();
    click("ColorPaletteChooserWrap");
    wait(1.2);
    ASSERT_TRUE(m_screen->animated());
    input().key_released("back");
    frames(1);
    EXPECT_FALSE(m_screen->animated());
    EXPECT_EQ(world().scene_name(), "main_scene");
    EXPECT_EQ(switcher().shown_screen(), 3);
    for (host::Node* mode :
         {m_screen->ShadesButton(), m_screen->StandardButton(), m_screen->MyPalleteButton()}) {
        EXPECT_FALSE(mode->get_component<host::BoxCollider>()->enabled()) << mode->name();
    }
    wait(0.5);
    EXPECT_TRUE(m_screen->Navigation()->active_self());
    EXPECT_FALSE(m_screen->standardText()->active_self());
    // With the chooser closed, the back key leaves as ever.
    input().key_released("back");
    frames(2);
    EXPECT_EQ(world().scene_name(), "loading_scene");
}

TEST_F(PaintScreenTest, TheChooserFansOutAndFoldsAwayOnItsTimeline) {
    start();
    struct Moment {
        double at; // seconds after the tap
        bool mine, shades, standard, dots;
    };
    auto check = [&](const Moment& m) {
        SCOPED_TRACE(m.at);
        EXPECT_EQ(m_screen->myPaletteText()->active_self(), m.mine);
        EXPECT_EQ(m_screen->shadesText()->active_self(), m.shades);
        EXPECT_EQ(m_screen->standardText()->active_self(), m.standard);
        EXPECT_EQ(m_screen->Navigation()->active_self(), m.dots);
    };
    // Opening: the labels follow at 0.85, 0.95 and 1.05 s.
    input().mouse_down(ui_point("ColorPaletteChooserWrap"));
    frames(1);
    input().mouse_up(ui_point("ColorPaletteChooserWrap"));
    double now = 0;
    for (const Moment& m :
         {Moment{0.8, false, false, false, false}, Moment{0.9, true, false, false, false},
          Moment{1.0, true, true, false, false}, Moment{1.1, true, true, true, false}}) {
        wait(m.at - now);
        now = m.at;
        check(m);
    }
    // Closing: the labels go at 0.1, 0.2 and 0.3 s and the dots come back at 0.4 s.
    input().mouse_down(ui_point("ColorPaletteChooserWrap"));
    frames(1);
    input().mouse_up(ui_point("ColorPaletteChooserWrap"));
    now = 0;
    for (const Moment& m :
         {Moment{0.05, true, true, true, false}, Moment{0.15, true, true, false, false},
          Moment{0.25, true, false, false, false}, Moment{0.35, false, false, false, false},
          Moment{0.45, false, false, false, true}}) {
        wait(m.at - now);
        now = m.at;
        check(m);
    }
}

TEST_F(PaintScreenTest, FinishingLeadsToThePhotoEffectsScreenAndBackToThePicture) {
    for (const bool with_key : {true, false}) {
        SCOPED_TRACE(with_key ? "back key" : "back button");
        start();
        tap_pixel(10, 20);
        const host::Color32 filled = pixel(10, 20);
        frames(10);
        click("ShareButton");
        wait(1);
        ASSERT_EQ(switcher().shown_screen(), 11);
        if (with_key) {
            input().key_released("back");
            frames(1);
        } else {
            click("BackButton");
        }
        wait(1);
        EXPECT_EQ(switcher().shown_screen(), 3);
        EXPECT_TRUE(m_engine->canClick);
        EXPECT_EQ(pixel(10, 20), filled) << "the picture as it was saved";
    }
}

TEST_F(PaintScreenTest, DesktopKeysAndTheMusicSwitch) {
    start();
    tap_pixel(10, 20);
    frames(10);
    const int steps = m_engine->korak;
    input().key_released("ctrl+z");
    wait(0.5);
    EXPECT_EQ(m_engine->korak, steps - 1);
    const bool on = settings().has("MusicON");
    click("MusicButton");
    EXPECT_EQ(settings().has("MusicON"), !on);
    EXPECT_EQ(m_screen->musicOnOff()[0]->active_self(), !on);
    click("MusicButton");
    EXPECT_EQ(settings().has("MusicON"), on);
}

} // namespace
} // namespace app_test
