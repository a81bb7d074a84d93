// The language screen in a small world: which flag counts as current, what a flag's name must
// hold to choose a language, both text providers filled again at a choice, the way back and
// where the corner pieces and the header button go for the screen's shape.

#include "host/arabic_shaper.h"
#include "host/renderers.h"
#include "localisation/xml_parser.h"
#include "localisation/xml_parser_visit.h"
#include "screens/language_screen.h"
#include "settings_page_fixture.h"

#include <optional>
#include <string>

namespace {

using screens_test::PageWorld;

// The page's number, which also appears in its node name "S5".
constexpr int k_screen = 5;
// The two tints a flag may have. They are compared exactly, so any other alpha fails the check in
// opaque_flag.
const host::Color k_see_through{1, 1, 1, 0.45f};
const host::Color k_opaque{1, 1, 1, 1};

// Builds a language page with as many flags as a test needs. Each start_screen replaces screen and
// heading, while visit_label is assigned only when the second provider is built.
class LanguageScreenTest : public PageWorld {
protected:
    // The screen with `flag_count` flags in a row, the main provider with one label (the
    // library's heading, entry 3) and, with `visit`, the second-set provider with its label.
    void start_screen(int flag_count = 26, bool visit = true, int width = 100, int height = 200) {
        start(width, height, k_screen, [&](host::Node& root, host::Node& page) {
            screen = &page.add_component<app::LanguageScreen>();
            screen->HudCamera = hud;
            screen->dialogCon = &dialogs;
            screen->screenControl = control;
            for (int i = 0; i < flag_count; ++i) {
                host::Node& flag = page.add_child("FlagButton" + std::to_string(i));
                // The flags stand 0.15 apart and their colliders are 0.1 wide, so neighbours never
                // overlap. The 26th is at -2 + 0.15 * 25 = 1.75, still inside the portrait view,
                // which ends at 2.5.
                flag.local_position = {-2 + 0.15f * static_cast<float>(i), 1, 0};
                flag.add_component<host::SpriteRenderer>();
                flag.add_component<host::BoxCollider>().size = {0.1f, 0.1f, 0};
                // The position in this list is the language index, so flags have to be added in
                // the order of the language table.
                screen->zastaveDrzava.push_back(&flag);
            }
            screen->Obelezivac = &page.add_child("Obelezivac");
            auto& provider = root.add_child("xmlParser").add_component<app::xmlParser>();
            heading = &root.add_child("Heading").add_component<host::TextLabel>();
            // The two lists run in parallel: the label at a position is filled with the text entry
            // whose number is at the same position in the other list.
            provider.Tekstovi = {heading};
            provider.brojkeZaTekstove = {3};
            if (visit) {
                auto& second = root.add_child("Visit").add_component<app::xmlParserVisit>();
                visit_label = &root.add_child("VisitLabel").add_component<host::TextLabel>();
                second.Tekstovi = visit_label;
                screen->parserVisit = &second;
            }
            auto& head = page.add_child("HeaderButton");
            head.local_position = {0, 4, 0};
            screen->settingsButton = &head;
            screen->coska_goreLevo = &page.add_child("TL");
            screen->coska_goreDesno = &page.add_child("TR");
            screen->coska_doleLevo = &page.add_child("BL");
            screen->coska_doleDesno = &page.add_child("BR");
        });
        // Screen 0 is shown first and so becomes the screen below, to which the way back leads.
        control->EnableScreen(0);
        control->EnableScreen(k_screen);
    }
    [[nodiscard]] host::Color tint(int i) const {
        return screen->zastaveDrzava[static_cast<std::size_t>(i)]
            ->get_component<host::SpriteRenderer>()
            ->tint;
    }
    // The flag drawn opaque, none when every flag is see-through; every other flag must be
    // see-through.
    [[nodiscard]] std::optional<int> opaque_flag() const {
        // Besides finding the current flag, this checks on each call that no second flag is opaque
        // and that the rest have exactly the see-through tint.
        std::optional<int> found;
        for (int i = 0; i < static_cast<int>(screen->zastaveDrzava.size()); ++i) {
            if (tint(i) == k_opaque) {
                EXPECT_FALSE(found.has_value()) << "two opaque flags";
                found = i;
            } else {
                EXPECT_EQ(tint(i), k_see_through) << i;
            }
        }
        return found;
    }
    // The fallback is not a language name, so a test can tell that nothing was stored from English
    // having been stored.
    [[nodiscard]] std::string stored() { return settings().get_string("jezik", "(none)"); }

    app::LanguageScreen* screen = nullptr;
    host::TextLabel* heading = nullptr;
    host::TextLabel* visit_label = nullptr;
};

TEST_F(LanguageScreenTest, TheStoredLanguagesFlagIsCurrentWhenShown) {
    struct Case {
        std::optional<std::string> stored;
        int flags;
        std::optional<int> current;
    };
    // Serbian has index 16, so with 26 flags that flag is current, but with 10 flags the search
    // ends at index 9 and none is. An unknown language likewise leaves every flag see-through.
    const Case cases[] = {
        {std::nullopt, 26, 0}, // nothing stored reads as English
        {"Srpski", 26, 16},           {"Rumunski", 26, 25}, {"Klingon", 26, std::nullopt},
        {"Srpski", 10, std::nullopt}, // only the names that have a flag are looked at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("nothing") + " with " + std::to_string(c.flags));
        if (c.stored) {
            settings().set_string("jezik", *c.stored);
        } else {
            // Removing the key differs from storing an unknown name: a missing key selects flag 0,
            // an unknown name selects none.
            settings().remove("jezik");
        }
        start_screen(c.flags);
        EXPECT_EQ(opaque_flag(), c.current);
        if (c.current) {
            host::Node* flag = screen->zastaveDrzava[static_cast<std::size_t>(*c.current)];
            // The marker is moved under the current flag as its child and must also stand at its
            // place, so both the parent and the world position are checked.
            EXPECT_EQ(screen->Obelezivac->parent(), flag);
            EXPECT_FLOAT_EQ(screen->Obelezivac->world_position().x, flag->world_position().x);
        } else {
            EXPECT_EQ(screen->Obelezivac->parent()->name(), "S5") << "the marker stays";
        }
    }
}

TEST_F(LanguageScreenTest, OnlyAFlagNameWithTheIndexOfAFlagChoosesALanguage) {
    struct Case {
        const char* name;
        const char* stored;
    };
    // Everything after the exact prefix must be a plain number from 0 to 25. The refused names
    // cover one past the end, a minus sign, no digits, a trailing letter, a leading space, a
    // number too large for a 32-bit int, and a prefix in the wrong case.
    const Case cases[] = {
        {"FlagButton0", "Engleski"},
        {"FlagButton25", "Rumunski"},
        {"FlagButton14", "Tajlandski"},
        {"FlagButton26", "(none)"},
        {"FlagButton-1", "(none)"},
        {"FlagButton", "(none)"},
        {"FlagButton3x", "(none)"},
        {"FlagButton 3", "(none)"},
        {"FlagButton99999999999999", "(none)"},
        {"flagbutton3", "(none)"},
        {"", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a refused name would still show the language chosen by the case before it.
        settings().remove("jezik");
        start_screen();
        const long before = clicks();
        screen->ClickOn(c.name);
        EXPECT_EQ(stored(), c.stored);
        EXPECT_EQ(clicks(), before + 1) << "every click sounds";
        EXPECT_EQ(shown(), k_screen);
        EXPECT_TRUE(dialogs.opened.empty());
    }
}

TEST_F(LanguageScreenTest, AChoiceFillsBothProvidersLabelsAtOnce) {
    start_screen();
    struct Case {
        int language;
        std::string heading;
        host::FontFace font;
    };
    // The cases build on each other: each is compared with the text the previous one left, and the
    // last returns to English to show that the ordinary font comes back too.
    const Case cases[] = {
        {1, "BIBLIOTHÈQUE", host::FontFace::Ordinary},
        {14, "คลังภาพ", host::FontFace::Thai},
        {6, host::shape_arabic("المكتبة"), host::FontFace::Ordinary},
        {0, "LIBRARY", host::FontFace::Ordinary},
    };
    std::string last_visit = visit_label->text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set directly and the page is not shown again, so the labels, the flag
        // tints and the marker must all change within this call.
        screen->SetLanguage(c.language);
        EXPECT_EQ(stored(), app::k_language_names[static_cast<std::size_t>(c.language)]);
        EXPECT_EQ(heading->text, c.heading);
        EXPECT_EQ(heading->font, c.font);
        EXPECT_EQ(visit_label->font, c.font);
        // The second label's wording is not fixed here, only that it differs from that of the
        // language before. Neighbouring cases therefore need different texts.
        EXPECT_NE(visit_label->text, last_visit) << "the second set follows";
        last_visit = visit_label->text;
        EXPECT_EQ(opaque_flag(), c.language);
        EXPECT_EQ(screen->Obelezivac->parent(),
                  screen->zastaveDrzava[static_cast<std::size_t>(c.language)]);
    }
}

TEST_F(LanguageScreenTest, AChoiceWorksWithoutTheSecondSetProvider) {
    start_screen(26, false);
    screen->ClickOn("FlagButton16");
    EXPECT_EQ(stored(), "Srpski");
    EXPECT_EQ(heading->text, "BIBLIOTEKA");
    // The last index is 25, so 26 is the first one outside. The stored name and the highlighted
    // flag must both stay with Serbian.
    screen->SetLanguage(26);
    EXPECT_EQ(stored(), "Srpski") << "an index outside the table changes nothing";
    EXPECT_EQ(opaque_flag(), 16);
}

TEST_F(LanguageScreenTest, BackShowsTheScreenBelowWithTheSettingsDialogUnlessADialogIsShown) {
    start_screen();
    screen->ClickOn("BackButton");
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(dialogs.opened, std::vector<int>{1});

    // Going through screen 1 changes the screen below from 0 to 1, so the second way back has a
    // different target from the first. That shows the target is not fixed.
    control->EnableScreen(1);
    control->EnableScreen(k_screen);
    app::DialogsControlStatics::dialogActive = true;
    back_key();
    EXPECT_EQ(shown(), k_screen) << "the dialog takes the back key";
    app::DialogsControlStatics::dialogActive = false;
    // With the flag cleared the same key now works and adds the second settings dialog to the
    // list; the blocked press before it added nothing.
    back_key();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(dialogs.opened, (std::vector<int>{1, 1}));
}

TEST_F(LanguageScreenTest, CornersAndHeaderGoToTheUsableEdges) {
    struct Case {
        int width, height;
        float screen_left;
        float left, right; // world x of the usable edges; the camera shows 10 units high
    };
    // The visible width is 10 * width / height: 5 units for 100x200, so the edges are at -2.5 and
    // 2.5, and 20 units for 400x200, so the screen starts at -10 while the usable square keeps to
    // -5 and 5.
    const Case cases[] = {
        {100, 200, -2.5f, -2.5f, 2.5f}, // portrait: the whole width
        {400, 200, -10, -5, 5},         // landscape: a centred square
        {200, 200, -5, -5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        start_screen(26, true, c.width, c.height);
        // The header button stands a tenth of the usable width in from the left usable edge. In
        // portrait that is -2.5 + 0.5 = -2, in landscape -5 + 1 = -4.
        const float tenth = (c.right - c.left) / 10;
        EXPECT_FLOAT_EQ(screen->pomeraj, tenth);
        EXPECT_FLOAT_EQ(screen->settingsButton->world_position().x, c.left + tenth);
        EXPECT_FLOAT_EQ(screen->settingsButton->world_position().y, 4) << "keeps its y";
        // The left pieces go to the screen's own left edge, the right ones to the square's.
        EXPECT_FLOAT_EQ(screen->coska_goreLevo->world_position().x, c.screen_left);
        EXPECT_FLOAT_EQ(screen->coska_doleLevo->world_position().x, c.screen_left);
        EXPECT_FLOAT_EQ(screen->coska_goreDesno->world_position().x, c.right);
        EXPECT_FLOAT_EQ(screen->coska_doleDesno->world_position().x, c.right);
    }
}

} // namespace
