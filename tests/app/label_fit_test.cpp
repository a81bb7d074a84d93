// Every label of every screen and dialog, in all 26 languages, as the screen draws it: inside
// the room the scene gives it (its pill, plate, band or column), on the screen, clear of the
// icons beside it, and at no less than 60 % of the size it was designed for. Each state of the
// app is reached once; then every language is applied in turn and what is drawn is checked.
// A fault names the language, the state, the label's node and by how much it is off.

#include "dialogs/dialogs_control.h"
#include "host/renderers.h"
#include "host/sdl/text_engine.h"
#include "label_check.h"
#include "localisation/language_table.h"
#include "localisation/text_provider.h"
#include "localisation/xml_parser.h"
#include "paint_fixture.h"
#include "screens/undo_notice.h"
#include "shell/communication.h"
#include "shell/toast_notice.h"

#include <functional>
#include <initializer_list>
#include <sstream>

namespace {

using app_test::LabelCheck;

class LabelFit : public app_test::PaintApp {
protected:
    static void SetUpTestSuite() {
        auto engine = host::TextEngine::create();
        ASSERT_TRUE(engine.ok()) << engine.error();
        s_engine = std::move(*engine).release();
    }
    static void TearDownTestSuite() {
        delete s_engine;
        s_engine = nullptr;
    }
    void SetUp() override {
        PaintApp::SetUp();
        m_check = std::make_unique<LabelCheck>(*s_engine);
    }

    // Stores the language and has the providers in the scene apply it.
    void use_language(std::string_view language) {
        settings().set_string("jezik", std::string(language));
        apply_providers(world().scene_root());
    }
    static void apply_providers(host::Node& node) {
        for (const auto& c : node.components()) {
            if (auto* provider = dynamic_cast<app::TextProvider*>(c.get())) {
                provider->PromeniJezik();
            }
        }
        for (const auto& child : node.children()) {
            apply_providers(*child);
        }
    }

    // For every language: applies it, has the state take it (`refresh`), lets `settle` frames
    // pass and checks what is drawn. English comes last, so the next state starts from it.
    void each_language(const std::string& view, const std::function<void()>& refresh = {},
                       int settle = 1) {
        for (std::size_t i = 1; i <= app::k_language_count; ++i) {
            const std::string_view language = app::k_language_names[i % app::k_language_count];
            use_language(language);
            if (refresh) {
                refresh();
            }
            frames(settle);
            m_check->check_drawn(world(), view, std::string(language));
        }
    }
    // The same, showing each of `entries` in turn on `label` as the app sets it at run time.
    void each_language_with(const std::string& view, host::TextLabel& label,
                            std::initializer_list<int> entries) {
        const std::string text = label.text;
        const float scale = label.scale;
        for (std::size_t i = 1; i <= app::k_language_count; ++i) {
            const std::string_view language = app::k_language_names[i % app::k_language_count];
            use_language(language);
            for (int entry : entries) {
                label.text = app::xmlParser::instance->VratiMiTekst(entry);
                label.scale = app::xmlParser::instance->VratiMiVelicinu(entry);
                EXPECT_TRUE(m_check->check_label(label, hud(),
                                                 view + " with entry " + std::to_string(entry),
                                                 std::string(language)))
                    << "not drawn";
            }
        }
        label.text = text;
        label.scale = scale;
    }

    host::Camera& hud() { return *world().find("HUDCamera")->get_component<host::Camera>(); }
    app::DialogsControl& dialogs() {
        return *world().find_any("DialogsControl")->get_component<app::DialogsControl>();
    }
    host::TextLabel& label_of(const std::string& node) {
        host::Node* n = world().find_any(node);
        EXPECT_NE(n, nullptr) << node;
        return *n->get_component_in_children<host::TextLabel>();
    }

    // Every state the test means to reach was reached: its labels were seen drawn.
    void expect_checked(std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            EXPECT_TRUE(m_check->was_checked(path)) << path << " was never drawn";
        }
    }

    void expect_no_faults() {
        std::ostringstream out;
        for (const std::string& f : m_check->faults()) {
            out << "\n  " << f;
        }
        EXPECT_TRUE(m_check->faults().empty()) << m_check->faults().size() << " faults in "
                                               << m_check->checked() << " labels:" << out.str();
        EXPECT_GT(m_check->checked(), 0u);
    }

    static inline host::TextEngine* s_engine = nullptr;
    std::unique_ptr<LabelCheck> m_check;
};

TEST_F(LabelFit, EveryLabelOfTheMainSceneFitsItsRoomInEveryLanguage) {
    launch();
    m_platform->share_sheet_available = false;
    m_platform->share_targets = {{"viewer.desktop", "Image Viewer"}, {"editor.desktop", "Editor"}};
    wait(0.3);

    // The library, and the dialogs over it.
    each_language("library");
    for (int d : {1, 2, 4, 5, 7, 8, 9}) {
        const std::string view = "dialog " + std::to_string(d);
        each_language(view, [&] {
            dialogs().TurnOffAllDialogs();
            dialogs().EnableDialog(d);
        });
        dialogs().TurnOffAllDialogs();
    }
    // The settings dialog with its switches off.
    dialogs().EnableDialog(1);
    click("MusicButton");
    click("UsageDataButton");
    ASSERT_NE(world().find("MusicOff"), nullptr);
    ASSERT_NE(world().find("UsageDataOff"), nullptr);
    each_language("dialog 1, switches off", [&] {
        dialogs().TurnOffAllDialogs();
        dialogs().EnableDialog(1);
    });
    click("MusicButton");
    click("UsageDataButton");
    dialogs().TurnOffAllDialogs();
    // The screens the library and the settings lead to; on my works, the notice that offers
    // to take a delete back.
    for (int s : {1, 2, 6, 10, 9, 5}) {
        switcher().EnableScreen(s);
        each_language(
            "screen " + std::to_string(s), [&] { switcher().EnableScreen(s); }, 2);
    }
    // The tutorial panel forgot the tutorial when shown; a user who has been through it again.
    for (int i = 1; i <= 3; ++i) {
        settings().set_int("korak" + std::to_string(i), 1);
    }
    settings().set_string("showTutorial", "sss");
    switcher().EnableScreen(1);
    auto* notice = world().find_any("UndoNotice")->get_component<app::UndoNotice>();
    each_language("my works, undo notice", [&] { notice->show(); });
    notice->hide();

    // The paint screen: its footer with every text it takes, the palette chooser open, the
    // shade panel up, the tutorial caption with each step's text, the colour picker.
    open_ready(0);
    each_language("paint screen");
    each_language_with("paint screen footer", label_of("footerText"), {84, 85, 86, 117, 128});
    click("ColorPaletteChooserWrap");
    wait(0.6);
    each_language("paint screen, palette chooser open");
    click("ColorPaletteChooserWrap");
    wait(0.6);
    m_screen->SwipeGore();
    wait(1);
    each_language("paint screen, shade panel up");
    m_screen->SwipeDole();
    wait(1);
    m_screen->TutorialTextNode->set_active(true);
    wait(1);
    each_language_with("tutorial caption", label_of("TutorialText"),
                       {103, 106, 107, 108, 109, 110, 113, 139});
    m_screen->TutorialTextNode->set_active(false);
    dialogs().EnableDialog(6);
    each_language("colour picker", {}, 2);
    dialogs().TurnOffAllDialogs();

    // The photo effects, the share screen and the app's own chooser of applications.
    tap_pixel(10, 20);
    frames(10);
    click("ShareButton");
    wait(1);
    ASSERT_EQ(switcher().shown_screen(), 11);
    each_language("photo effects");
    click("ShareButton");
    wait(0.6);
    ASSERT_EQ(switcher().shown_screen(), 4);
    dialogs().TurnOffAllDialogs();
    each_language("share screen");
    click("DefaultShareButton");
    frames(2);
    ASSERT_NE(world().find("ShareChooser"), nullptr);
    each_language("share chooser");
    input().key_released("back");
    frames(2);
    m_platform->share_targets.clear();
    click("DefaultShareButton");
    frames(2);
    each_language("share chooser without applications");
    input().key_released("back");
    frames(2);

    // The short notices.
    host::Node* kept = world().kept_root().find_in_children("ToastNotice");
    app::ToastNotice* toast =
        kept ? kept->get_component<app::ToastNotice>() : &app::ToastNotice::create(world());
    for (int entry : {134, 135, app::Communication::k_nothing_saved_text}) {
        each_language("notice " + std::to_string(entry),
                      [&] { toast->show(app::xmlParser::instance->VratiMiTekst(entry)); });
    }
    expect_checked({"LibraryScreen/TabBar/MyWorksButton/Label",
                    "SettingsDialog/Heading",
                    "LanguageButton/LanguageName",
                    "MusicOff/State",
                    "QuitDialog/Heading",
                    "ContinueProgress/Label",
                    "MyWorksScreen/NoWorks/StartColoringButton/Label",
                    "InspirationScreen/Content/Invitation",
                    "AboutAppScreen/Content/AboutText",
                    "FlagButton13/Name",
                    "footerText",
                    "myPaletteText",
                    "LighterText",
                    "TutorialText/text",
                    "ButtonSetColor/Label",
                    "PhotoFiltersScreen/Hint",
                    "SaveShareButton/Label",
                    "ShareApp-0/Name",
                    "CancelShareButton/Label",
                    "ToastNotice/Panel/Text",
                    "DeletedNotice/Text",
                    "UndoDeleteButton/Label",
                    "TutorialPanel/Gestures",
                    "StartTutorialButton/Label",
                    "SubscribePanel/Subtitle",
                    "ShowInFolderButton/Label",
                    "NoApps/Text"});
    expect_no_faults();
}

TEST_F(LabelFit, EveryLabelOfTheStartAndLoadingScenesFitsItsRoomInEveryLanguage) {
    m_intro = true;
    launch();
    // The loading bar fills; the continue button comes with its caption.
    ASSERT_TRUE(frames_until([&] { return world().find("GoButton") != nullptr; }, 20));
    each_language("start scene");
    world().load_scene("loading_scene");
    frames(1);
    ASSERT_EQ(world().scene_name(), "loading_scene");
    each_language("loading scene", {}, 0);
    expect_checked({"StartScreen/Subtitle", "Loader/Preparing", "GoButton/Label", "Loading"});
    expect_no_faults();
}

} // namespace
