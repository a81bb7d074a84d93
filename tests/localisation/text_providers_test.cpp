/*
 * Runs the text providers in small in-memory worlds and checks the text, scale and font their
 * labels end up with. The fixture writes numbered texts into a temporary folder; a test then
 * stores a language under the key "jezik", builds a scene that gives each provider its labels and
 * entry numbers, and reads the labels back. Labels are filled by the time start() returns, except
 * those of xmlParserPreFirstScene, which needs a frame. Providers share the settings store, and
 * xmlParser also publishes itself in a static instance pointer that must be reset between tests.
 */
#include "fixtures/log_capture.h"
#include "host/arabic_shaper.h"
#include "localisation/xml_parser.h"
#include "localisation/xml_parser_first_scene.h"
#include "localisation/xml_parser_loading_scene.h"
#include "localisation/xml_parser_pre_first_scene.h"
#include "localisation/xml_parser_visit.h"
#include "localisation_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using loc_test::add_labels;
using loc_test::ProviderWorld;
using loc_test::TempResources;

// Small files with recognisable texts: entry i of language L reads "L i".
void write_languages(const TempResources& folder) {
    // These four languages alone get files. Any other stored language shows the English texts,
    // which the tests with Japanese and Romanian rely on.
    for (const char* language : {"Engleski", "Francuski", "Tajlandski", "Arapski"}) {
        std::string main = "<r>";
        // 140 entries reach past 132, the highest number a test here looks up.
        for (int i = 0; i < 140; ++i) {
            std::string text = std::string(language) + " " + std::to_string(i);
            // Arabic entries hold a real Arabic word instead of the language name, so that shaping
            // and reordering visibly change them.
            if (std::string(language) == "Arapski") {
                text = "لا " + std::to_string(i);
            }
            // The scale follows from the number alone, 0.1 to 0.9: entry 12 has 12 % 9 = 3 and
            // gets 0.4, entry 86 has 86 % 9 = 5 and gets 0.6. It is the same in each language, so
            // the expected scales below can be worked out by hand.
            main += "<t s=\"0." + std::to_string(1 + i % 9) + "\">" + text + "</t>";
        }
        folder.write(std::string("Lokalizacija/") + language, main + "</r>");
        // The visit set has a single entry, with scale 0.9, so its provider needs no entry
        // numbers.
        folder.write(std::string("LokalizacijaVisit/") + language,
                     std::string("<r><t s=\"0.9\">") +
                         (std::string(language) == "Arapski" ? "لا" : language) + " visit</t></r>");
    }
}

class TextProviders : public ::testing::Test {
protected:
    void SetUp() override { write_languages(m_folder); }
    // The pointer is static and would outlive the test. This runs before the fixture's members are
    // destroyed, so the world is still alive here.
    void TearDown() override { app::xmlParser::instance = nullptr; }

    // Declared before the world, which takes its root. Destruction runs the other way round: the
    // world goes first, then the folder and the language file cache.
    TempResources m_folder;
    ProviderWorld m_world{m_folder.root()};
};

TEST_F(TextProviders, EveryProviderUsesEnglishBeforeAnyLanguageIsStored) {
    std::vector<host::TextLabel*> main;
    std::vector<host::TextLabel*> loading;
    std::vector<host::TextLabel*> first;
    std::vector<host::TextLabel*> pre_first;
    host::TextLabel* visit = nullptr;
    // Labels and entry numbers are assigned after add_component, so a provider must not read them
    // before the builder is done.
    m_world.start([&](host::Node& root) {
        main = add_labels(root.add_child("Main"), 2);
        loading = add_labels(root.add_child("Loading"), 1);
        first = add_labels(root.add_child("First"), 2);
        pre_first = add_labels(root.add_child("PreFirst"), 3);
        visit = add_labels(root.add_child("Visit"), 1).front();
        auto& parser = root.add_child("Parser").add_component<app::xmlParser>();
        parser.Tekstovi = main;
        parser.brojkeZaTekstove = {3, 4};
        // This provider and the next two get no entry numbers here; the expected texts below show
        // the ones they bring along: 1 for loading, 2 for both labels of the first scene, and 130
        // to 132 for the pre-first scene.
        root.add_child("P1").add_component<app::xmlParserLoadingScene>().Tekstovi = loading;
        root.add_child("P2").add_component<app::xmlParserFirstScene>().Tekstovi = first;
        root.add_child("P3").add_component<app::xmlParserPreFirstScene>().Tekstovi = pre_first;
        root.add_child("P4").add_component<app::xmlParserVisit>().Tekstovi = visit;
    });
    m_world.frame(); // the pre-first scene's provider applies when it starts
    struct Case {
        host::TextLabel* label;
        const char* text;
        float scale;
    };
    // Scales follow the rule of write_languages: entry 3 gives 0.4, and entry 130 gives 0.5
    // because 130 % 9 = 4.
    const Case cases[] = {
        {main[0], "Engleski 3", 0.4f},        {main[1], "Engleski 4", 0.5f},
        {loading[0], "Engleski 1", 0.2f},     {first[0], "Engleski 2", 0.3f},
        {first[1], "Engleski 2", 0.3f},       {pre_first[0], "Engleski 130", 0.5f},
        {pre_first[1], "Engleski 131", 0.6f}, {pre_first[2], "Engleski 132", 0.7f},
        {visit, "Engleski visit", 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.label->text, c.text);
        EXPECT_FLOAT_EQ(c.label->scale, c.scale);
        EXPECT_EQ(c.label->font, host::FontFace::Ordinary);
    }
    // Falling back to English must not store it, or JeziTelefona would take it for a language
    // already chosen and ignore the device's.
    EXPECT_FALSE(m_world.settings().has("jezik"));
}

TEST_F(TextProviders, ThaiSwapsEveryLabelToTheThaiFontAndBack) {
    std::vector<host::TextLabel*> labels;
    host::TextLabel* visit = nullptr;
    app::xmlParser* parser = nullptr;
    app::xmlParserVisit* visit_parser = nullptr;
    m_world.start([&](host::Node& root) {
        labels = add_labels(root, 3);
        visit = add_labels(root.add_child("Visit"), 1).front();
        parser = &root.add_child("Parser").add_component<app::xmlParser>();
        parser->Tekstovi = labels;
        parser->brojkeZaTekstove = {5, 6, 7};
        visit_parser = &root.add_child("VisitParser").add_component<app::xmlParserVisit>();
        visit_parser->Tekstovi = visit;
    });
    // Added only after the main parser got its list, so this label is still filled by the visit
    // parser alone; it joins the list just for the checks.
    labels.push_back(visit);

    // Thai comes twice with an ordinary language after each, so a provider that sets the Thai font
    // but never puts the ordinary one back fails at the second step.
    const struct {
        const char* language;
        host::FontFace font;
    } steps[] = {{"Tajlandski", host::FontFace::Thai},
                 {"Francuski", host::FontFace::Ordinary},
                 {"Tajlandski", host::FontFace::Thai},
                 {"Engleski", host::FontFace::Ordinary}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.language);
        m_world.settings().set_string("jezik", step.language);
        // Each provider fills only its own labels, so both have to be told to apply the stored
        // language.
        parser->PromeniJezik();
        visit_parser->PromeniJezik();
        for (host::TextLabel* label : labels) {
            EXPECT_EQ(label->font, step.font);
            // rfind with position 0 is a prefix test: it accepts "Tajlandski 5" as well as
            // "Tajlandski visit".
            EXPECT_EQ(label->text.rfind(step.language, 0), 0u) << label->text;
        }
    }
}

TEST_F(TextProviders, ArabicLabelsAndLookupsAreShapedOnceAndScalesStay) {
    std::vector<host::TextLabel*> labels;
    host::TextLabel* visit = nullptr;
    app::xmlParser* parser = nullptr;
    // Stored before the world starts, so the very first fill is already Arabic.
    m_world.settings().set_string("jezik", "Arapski");
    m_world.start([&](host::Node& root) {
        labels = add_labels(root, 2);
        visit = add_labels(root.add_child("Visit"), 1).front();
        parser = &root.add_child("Parser").add_component<app::xmlParser>();
        parser->Tekstovi = labels;
        // The same label twice in the mapping must still be shaped only once.
        parser->Tekstovi.push_back(labels[0]);
        // Positions 0 and 2 both put entry 12 on label 0. Shaping what the label already shows,
        // instead of the text from the file, would turn the order round again on the second pass.
        parser->brojkeZaTekstove = {12, 13, 12};
        root.add_child("VisitParser").add_component<app::xmlParserVisit>().Tekstovi = visit;
    });
    // Lam-alef as the isolated ligature, digits as Arabic-Indic digits, left of the word.
    EXPECT_EQ(labels[0]->text, "١٢ \uFEFB");
    EXPECT_EQ(labels[1]->text, "١٣ \uFEFB");
    EXPECT_FLOAT_EQ(labels[0]->scale, 0.4f);
    // Only the order and the Arabic word change; the Latin word keeps its letters and ends up on
    // the left.
    EXPECT_EQ(visit->text, "visit \uFEFB");
    // Lookups return shaped text too, so a caller can put it on a label as it is.
    EXPECT_EQ(parser->VratiMiTekst(12), "١٢ \uFEFB");
    EXPECT_FLOAT_EQ(parser->VratiMiVelicinu(12), 0.4f);
    EXPECT_EQ(labels[0]->font, host::FontFace::Ordinary);
}

TEST_F(TextProviders, ArabicFallbackTextsStayAsEnglishWroteThem) {
    // Replaces the file from SetUp with one that has entry 0 only, so entry 30 must come from
    // English. It has to be written before a provider reads the language, as the file cache is
    // cleared only when the folder goes.
    m_folder.write("Lokalizacija/Arapski", R"(<r><t s="1">لا</t></r>)");
    std::vector<host::TextLabel*> labels;
    m_world.settings().set_string("jezik", "Arapski");
    // Must exist before start(), because the missing entry is reported while the labels are first
    // filled.
    host_test::LogCapture log;
    m_world.start([&](host::Node& root) {
        labels = add_labels(root, 2);
        auto& parser = root.add_child("Parser").add_component<app::xmlParser>();
        parser.Tekstovi = labels;
        parser.brojkeZaTekstove = {0, 30};
    });
    EXPECT_EQ(labels[0]->text, "\uFEFB");
    EXPECT_EQ(labels[1]->text, "Engleski 30"); // not reversed, digits not replaced
    EXPECT_TRUE(log.mentions("no entry 30"));
}

TEST_F(TextProviders, LookupsFollowALanguageChangeAtOnce) {
    app::xmlParser* parser = nullptr;
    m_world.start([&](host::Node& root) {
        parser = &root.add_child("Parser").add_component<app::xmlParser>();
    });
    EXPECT_EQ(app::xmlParser::instance, parser);
    // No labels are assigned in this test: lookups work without them and read the stored language
    // on each call, so no PromeniJezik is needed after a change.
    EXPECT_EQ(parser->VratiMiTekst(86), "Engleski 86");
    m_world.settings().set_string("jezik", "Francuski");
    EXPECT_EQ(parser->VratiMiTekst(86), "Francuski 86");
    EXPECT_FLOAT_EQ(parser->VratiMiVelicinu(86), 0.6f);
    m_world.settings().set_string("jezik", "Tajlandski");
    EXPECT_EQ(app::xmlParser::instance->VratiMiTekst(0), "Tajlandski 0");
    // With the key gone, lookups return to English, the same as before a language was stored.
    m_world.settings().remove("jezik");
    EXPECT_EQ(parser->VratiMiTekst(0), "Engleski 0");
}

TEST_F(TextProviders, InstanceIsClearedWhenTheProviderGoes) {
    host::Node* node = nullptr;
    m_world.start([&](host::Node& root) {
        node = &root.add_child("Parser");
        node->add_component<app::xmlParser>();
    });
    ASSERT_NE(app::xmlParser::instance, nullptr);
    // The pointer is checked after a further frame, so the test does not demand that it is cleared
    // within destroy() itself.
    node->destroy();
    m_world.frame();
    EXPECT_EQ(app::xmlParser::instance, nullptr);
}

TEST_F(TextProviders, DeveloperKeyStepsThroughEveryLanguageAndWraps) {
    host::TextLabel* label = nullptr;
    app::xmlParserLoadingScene* provider = nullptr;
    m_world.start([&](host::Node& root) {
        label = add_labels(root, 1).front();
        provider = &root.add_child("Parser").add_component<app::xmlParserLoadingScene>();
        provider->Tekstovi = {label};
    });
    m_world.frame();
    // release_key also runs a frame, so the key has been handled when it returns.
    m_world.release_key("z");
    EXPECT_EQ(provider->brojPom, 1);
    EXPECT_EQ(m_world.settings().get_string("jezik"), "Francuski");
    EXPECT_EQ(label->text, "Francuski 1");
    // The first press moved the position from 0 to 1; presses 2 to 25 bring it to 25, the last
    // language, and press 26 wraps to 0.
    for (int press = 2; press <= 25; ++press) {
        m_world.release_key("z");
    }
    EXPECT_EQ(provider->brojPom, 25);
    // Romanian has no file in this folder, so the stored name is checked here and not the label.
    EXPECT_EQ(m_world.settings().get_string("jezik"), "Rumunski");
    m_world.release_key("z");
    EXPECT_EQ(provider->brojPom, 0);
    EXPECT_EQ(m_world.settings().get_string("jezik"), "Engleski");
    EXPECT_EQ(label->text, "Engleski 1");
    m_world.release_key("y");
    EXPECT_EQ(provider->brojPom, 0);
}

TEST_F(TextProviders, OnlyTheVariantsHaveTheDeveloperKey) {
    struct Case {
        const char* name;
        std::function<void(host::Node&)> add;
        bool has_key;
    };
    const Case cases[] = {
        {"xmlParser", [](host::Node& n) { n.add_component<app::xmlParser>(); }, false},
        {"xmlParserLoadingScene",
         [](host::Node& n) { n.add_component<app::xmlParserLoadingScene>(); }, true},
        {"xmlParserFirstScene", [](host::Node& n) { n.add_component<app::xmlParserFirstScene>(); },
         true},
        {"xmlParserPreFirstScene",
         [](host::Node& n) { n.add_component<app::xmlParserPreFirstScene>(); }, true},
        {"xmlParserVisit", [](host::Node& n) { n.add_component<app::xmlParserVisit>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case means fresh settings; in a shared store, a language stored by one
        // variant would make the later ones seem to have the key as well.
        ProviderWorld world(m_folder.root());
        world.start([&](host::Node& root) { c.add(root.add_child("Parser")); });
        world.frame();
        world.release_key("z");
        // A stored language is the sign that the key was handled, so the providers need no labels
        // here.
        EXPECT_EQ(world.settings().has("jezik"), c.has_key);
    }
}

TEST_F(TextProviders, JeziTelefonaStoresOnlyWhenNoLanguageIsStored) {
    struct Case {
        const char* stored; // null: no key
        const char* device;
        const char* after;
    };
    // The last case matters: English that was stored counts as a choice and is kept, unlike
    // English used for want of a stored language.
    const Case cases[] = {
        {nullptr, "Japanski", "Japanski"},
        {"Francuski", "Japanski", "Francuski"},
        {"Engleski", "Tajlandski", "Engleski"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        ProviderWorld world(m_folder.root());
        if (c.stored != nullptr) {
            world.settings().set_string("jezik", c.stored);
        }
        host::TextLabel* label = nullptr;
        app::xmlParserPreFirstScene* provider = nullptr;
        world.start([&](host::Node& root) {
            label = add_labels(root, 1).front();
            provider = &root.add_child("Parser").add_component<app::xmlParserPreFirstScene>();
            provider->Tekstovi = {label};
        });
        world.frame();
        // The first frame has already filled the label. Emptying it means that any text found
        // afterwards was put there by JeziTelefona.
        label->text.clear();
        provider->JeziTelefona(c.device);
        EXPECT_EQ(world.settings().get_string("jezik"), c.after);
        // The language is applied in every case (Japanese has no file here: English shows).
        EXPECT_FALSE(label->text.empty());
    }
}

TEST_F(TextProviders, PreFirstSceneAppliesOnceWhenItStarts) {
    host::Node* holder = nullptr;
    host::TextLabel* label = nullptr;
    m_world.start([&](host::Node& root) {
        holder = &root.add_child("Holder");
        label = add_labels(root, 1).front();
        holder->add_component<app::xmlParserPreFirstScene>().Tekstovi = {label};
    });
    EXPECT_EQ(label->text, ""); // not yet started
    m_world.frame();
    EXPECT_EQ(label->text, "Engleski 130");
    m_world.settings().set_string("jezik", "Francuski");
    // Hiding and showing does not start the provider a second time, so the new language must not
    // reach the label. The xmlParser in the next test behaves the other way.
    holder->set_active(false);
    holder->set_active(true);
    m_world.frame();
    EXPECT_EQ(label->text, "Engleski 130");
}

TEST_F(TextProviders, ShownAgainAppliesTheNewLanguage) {
    host::Node* holder = nullptr;
    host::TextLabel* label = nullptr;
    m_world.start([&](host::Node& root) {
        holder = &root.add_child("Holder");
        label = add_labels(root, 1).front();
        auto& parser = holder->add_component<app::xmlParser>();
        parser.Tekstovi = {label};
        parser.brojkeZaTekstove = {9};
    });
    EXPECT_EQ(label->text, "Engleski 9");
    m_world.settings().set_string("jezik", "Francuski");
    holder->set_active(false);
    holder->set_active(true);
    // Checked without a frame in between: this provider applies the language as soon as it is
    // shown again.
    EXPECT_EQ(label->text, "Francuski 9");
}

TEST_F(TextProviders, MissingLabelsAreSkippedOrReportedByVariant) {
    struct Case {
        const char* name;
        // Returns the common base, so the loop can set labels and entry numbers the same way for
        // each variant.
        std::function<app::MappedTextProvider&(host::Node&)> add;
        bool reported;
    };
    // The lambdas spell out their return type because a deduced one would drop the reference and
    // return a copy, and the settings made in the loop would miss the provider in the scene.
    const Case cases[] = {
        {"xmlParser",
         [](host::Node& n) -> app::MappedTextProvider& {
             return n.add_component<app::xmlParser>();
         },
         false},
        {"xmlParserLoadingScene",
         [](host::Node& n) -> app::MappedTextProvider& {
             return n.add_component<app::xmlParserLoadingScene>();
         },
         true},
        {"xmlParserFirstScene",
         [](host::Node& n) -> app::MappedTextProvider& {
             return n.add_component<app::xmlParserFirstScene>();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProviderWorld world(m_folder.root());
        host::TextLabel* label = nullptr;
        host_test::LogCapture log;
        world.start([&](host::Node& root) {
            label = add_labels(root, 1).front();
            auto& provider = c.add(root.add_child("Parser"));
            // The empty position keeps its place: the label at position 1 must still get entry 2.
            // If empty positions were dropped before pairing, it would show "Engleski 1".
            provider.Tekstovi = {nullptr, label};
            provider.brojkeZaTekstove = {1, 2};
        });
        EXPECT_EQ(label->text, "Engleski 2");
        EXPECT_EQ(log.mentions("no label at position 0"), c.reported);
    }
}

} // namespace

// The paint screen frees the list screens while the main scene's provider still lists their
// labels; applying the language later skips them and fills the labels that are left.
TEST_F(TextProviders, LabelsOfDestroyedNodesAreSkippedAsEmptyPositions) {
    // After the destroy and the frame, main[0] and main[1] point to labels that are gone; only
    // main[2] may still be read.
    std::vector<host::TextLabel*> main;
    host::Node* freed = nullptr;
    m_world.start([&](host::Node& root) {
        freed = &root.add_child("Freed");
        main = add_labels(*freed, 2);
        main.push_back(add_labels(root.add_child("Kept"), 1).front());
        auto& parser = root.add_child("Parser").add_component<app::xmlParser>();
        parser.Tekstovi = main;
        parser.brojkeZaTekstove = {3, 4, 5};
    });
    freed->destroy();
    m_world.frame();
    m_world.settings().set_string("jezik", "Francuski");
    app::xmlParser::instance->PromeniJezik();
    // The freed labels keep their positions, so the label that is left gets entry 5 and does not
    // move up to entry 3.
    EXPECT_EQ(main[2]->text, "Francuski 5");
    // A second round with Thai also covers the change of font, which has to pass over the freed
    // labels just as the texts do.
    m_world.settings().set_string("jezik", "Tajlandski");
    app::xmlParser::instance->PromeniJezik();
    EXPECT_EQ(main[2]->font, host::FontFace::Thai);
}
