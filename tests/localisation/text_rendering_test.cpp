// Draws the committed language files with the app's fonts, through the providers, so that
// what is checked is what a label would show: the font the provider chose and the text after
// Arabic shaping.

#include "host/png_codec.h"
#include "host/sdl/text_engine.h"
#include "host/xml_document.h"
#include "localisation/language_table.h"
#include "localisation/xml_parser.h"
#include "localisation/xml_parser_visit.h"
#include "localisation_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using loc_test::add_labels;
using loc_test::k_resources;
using loc_test::ProviderWorld;

// Equal to the count for Main in resource_files_test.cpp. The mapping of labels and the fitting
// check both cover 0 to 149, and the English file must have a budget for each.
constexpr int k_main_entries = 150;

// The label budget of each entry, from the English file: width in ems and lines at scale 1.
struct Budget {
    float width = 0;
    float lines = 0;
};

// Budget i belongs to entry i, in file order. A file that does not parse gives an empty list, so
// callers check the size before they index.
std::vector<Budget> english_budgets() {
    std::ifstream in(k_resources / "Lokalizacija" / "Engleski.xml", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<Budget> budgets;
    auto document = host::XmlDocument::parse(bytes);
    if (!document || document->root_element() == nullptr) {
        return budgets;
    }
    for (const host::XmlNode& entry : document->root_element()->children) {
        Budget budget;
        // A missing attribute counts as 0. That budget fits nothing, so the fitting check then
        // reports the entry at any positive scale. Text that is not a number makes stof throw.
        budget.width = std::stof(std::string(entry.attribute("w").value_or("0")));
        budget.lines = std::stof(std::string(entry.attribute("n").value_or("0")));
        budgets.push_back(budget);
    }
    return budgets;
}

// A newline at the very end adds no line: "a\nb\n" gives two, while "a\n\nb" gives three.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Empty text still counts as one line, so the fitting check never divides by zero.
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

// The labels of one language as the main and the visit providers fill them.
struct LanguageLabels {
    std::string language;
    std::vector<host::TextLabel*> main; // entry i on label i
    host::TextLabel* visit = nullptr;
};

class TextRendering : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto engine = host::TextEngine::create();
        ASSERT_TRUE(engine.ok()) << engine.error();
        // The suite shares one engine through a plain static pointer; ownership passes to it here
        // and ends with the delete in TearDownTestSuite.
        s_engine = std::move(*engine).release();
    }
    static void TearDownTestSuite() {
        delete s_engine;
        s_engine = nullptr;
    }

    // Applies every language that has a main file, one world each, and hands the labels on.
    template <typename Check> void for_each_language(Check check) {
        for (std::string_view language : app::k_language_names) {
            if (!std::filesystem::exists(k_resources / "Lokalizacija" /
                                         (std::string(language) + ".xml"))) {
                continue;
            }
            SCOPED_TRACE(std::string(language));
            ProviderWorld world;
            // Stored before start(), so the providers fill the labels in this language straight
            // away.
            world.settings().set_string("jezik", language);
            LanguageLabels labels;
            labels.language = language;
            world.start([&](host::Node& root) {
                labels.main = add_labels(root.add_child("Main"), k_main_entries);
                labels.visit = add_labels(root.add_child("Visit"), 1).front();
                auto& parser = root.add_child("Parser").add_component<app::xmlParser>();
                // Labels and numbers are matched by position; with i as the number at position i,
                // label i shows entry i, which the checks use to find an entry's budget.
                parser.Tekstovi = {labels.main.begin(), labels.main.end()};
                for (int i = 0; i < k_main_entries; ++i) {
                    parser.brojkeZaTekstove.push_back(i);
                }
                root.add_child("VisitParser").add_component<app::xmlParserVisit>().Tekstovi =
                    labels.visit;
            });
            // The labels belong to this round's world and die with it, so a check may use the
            // pointers only during the call and has to copy what it wants to keep.
            check(labels);
            // The pointer is static, so it is reset by hand before the next language builds its
            // own parser.
            app::xmlParser::instance = nullptr;
        }
    }

    static inline host::TextEngine* s_engine = nullptr;
};

TEST_F(TextRendering, EveryEntryOfEveryLanguageDrawsWithTheChosenFont) {
    for_each_language([](const LanguageLabels& labels) {
        std::vector<host::TextLabel*> all = labels.main;
        // The visit label goes last, so an index equal to the number of main labels means the
        // visit text in the trace below.
        all.push_back(labels.visit);
        const host::FontFace expected =
            labels.language == app::k_thai ? host::FontFace::Thai : host::FontFace::Ordinary;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const host::TextLabel& label = *all[i];
            SCOPED_TRACE(i == labels.main.size() ? "visit" : "entry " + std::to_string(i));
            EXPECT_EQ(label.font, expected);
            EXPECT_FALSE(label.text.empty());
            EXPECT_TRUE(s_engine->missing_glyphs(label.text, label.font).empty()) << label.text;
            auto image = s_engine->render(label.text, label.font, 24, host::Color32{0, 0, 0, 255});
            // A fatal failure leaves only this lambda: the remaining entries of this language are
            // not drawn, but the next language still is.
            ASSERT_TRUE(image.ok()) << image.error();
            EXPECT_GT(image->width, 0);
        }
    });
}

TEST_F(TextRendering, EveryReminderTextDraws) {
    for (std::string_view language : app::k_language_names) {
        if (!std::filesystem::exists(k_resources / "NotifLok" / (std::string(language) + ".xml"))) {
            continue;
        }
        SCOPED_TRACE(std::string(language));
        // This world is never started; it only supplies the settings that hold the language.
        ProviderWorld world;
        world.settings().set_string("jezik", language);
        host::Resources resources(k_resources);
        // Reminders are read by a direct lookup with no provider or label in between, and they are
        // checked against the ordinary font for every language, Thai included.
        app::TextLookup reminders(&resources, &world.settings(), app::TextSet::Reminders, "test");
        for (int k = 0; k < 5; ++k) {
            auto text = reminders.entry(k);
            // False would mean that the text came from the fallback, so this asks for the entry in
            // the language's own file.
            EXPECT_TRUE(text.from_language) << "entry " << k;
            EXPECT_TRUE(s_engine->missing_glyphs(text.text, host::FontFace::Ordinary).empty())
                << text.text;
        }
    }
}

TEST_F(TextRendering, EveryTextFitsItsLabelAtItsScale) {
    const std::vector<Budget> budgets = english_budgets();
    // Makes budgets[i] valid for each main entry in the loop below.
    ASSERT_GE(budgets.size(), static_cast<std::size_t>(k_main_entries));
    // Scales are written in steps of 0.05, so a text may overrun by a few percent.
    constexpr float k_slack = 1.08f;
    for_each_language([&](const LanguageLabels& labels) {
        std::string overruns;
        for (int i = 0; i < k_main_entries; ++i) {
            const host::TextLabel& label = *labels.main[i];
            std::string text = label.text;
            if (std::size_t at = text.find("[appname]"); at != std::string::npos) {
                // Measures what the player sees: the placeholder, 9 characters long, gives way to
                // the app name from entry 0 in the same language.
                text.replace(at, 9, labels.main[0]->text);
            }
            std::vector<std::string> lines = lines_of(text);
            float widest = 0;
            for (const std::string& line : lines) {
                // Measuring at size 100 and dividing by 100 gives the width in ems: 1250 becomes
                // 12.5.
                widest = std::max(widest, s_engine->measure(line, label.font, 100).first / 100.0f);
            }
            const Budget& budget = budgets[static_cast<std::size_t>(i)];
            // The largest scale at which both width and line count stay within budget. With a
            // budget of 10 em and 2 lines, a text of 12.5 em on 2 lines gives min(0.8, 1) = 0.8;
            // the slack raises that to 0.864, so a scale of 0.85 passes and 0.9 is reported. The
            // floor of 0.01 keeps an empty text from dividing by zero.
            float fits = std::min(budget.width / std::max(widest, 0.01f),
                                  budget.lines / static_cast<float>(lines.size()));
            if (label.scale > fits * k_slack) {
                // Overruns are gathered, so a single failure lists every entry of the language
                // that needs a smaller scale.
                overruns += "\n  entry " + std::to_string(i) + ": scale " +
                            std::to_string(label.scale) + ", fits at " + std::to_string(fits) +
                            " (" + std::to_string(widest) + " em on " +
                            std::to_string(lines.size()) + " lines)";
            }
        }
        EXPECT_TRUE(overruns.empty()) << labels.language << overruns;
    });
}

// Not a check: with VINTARO_TEXT_SHEET=<file.png> it draws a dozen entries of every language
// at their scales, over a grey box the size of the entry's label, for a person to look at.
TEST_F(TextRendering, SheetOfEveryLanguage) {
    const char* out = std::getenv("VINTARO_TEXT_SHEET");
    if (out == nullptr) {
        GTEST_SKIP() << "set VINTARO_TEXT_SHEET to a PNG path to draw the sheet";
    }
    const std::vector<Budget> budgets = english_budgets();
    ASSERT_GE(budgets.size(), static_cast<std::size_t>(k_main_entries));
    // Each number must stay below k_main_entries, as it indexes both the labels and the budgets
    // without a check.
    const int entries[] = {0, 3, 14, 26, 29, 38, 67, 86, 103, 113, 120, 135};
    constexpr int k_em = 18;
    // A column is 22 em, or 396 pixels. With a gap on both sides and six columns the sheet is 6 *
    // 416 = 2496 pixels wide.
    constexpr int k_column = 22 * k_em;
    constexpr int k_columns = 6;
    constexpr int k_gap = 10;

    // One language's part of the sheet. The images are kept here because the canvas size is known
    // only once every block has been measured.
    struct Block {
        std::vector<std::pair<host::TextImage, Budget>> items;
        int height = 0;
    };
    std::vector<Block> blocks;
    for_each_language([&](const LanguageLabels& labels) {
        Block block;
        auto add = [&](const std::string& text, host::FontFace face, float scale, Budget budget) {
            // The scale becomes a whole pixel size: 0.9 * 18 = 16.2 gives 16. Very small scales
            // are raised to 6.
            int size = std::max(6, static_cast<int>(std::lround(k_em * scale)));
            auto image = s_engine->render(text, face, size, host::Color32{20, 20, 60, 255});
            ASSERT_TRUE(image.ok()) << image.error();
            // Has to grow by the same step as y in the drawing loop below, or blocks would run
            // into the row beneath. A box takes 1.45 em per line, so one line is 26 pixels high.
            block.height +=
                std::max(image->height, static_cast<int>(budget.lines * k_em * 1.45f)) + k_gap;
            block.items.emplace_back(std::move(*image), budget);
        };
        // The language name serves as a heading; its budget width of 0 means that no grey box is
        // drawn behind it.
        add(labels.language, host::FontFace::Ordinary, 1.2f, Budget{0, 1});
        for (int i : entries) {
            std::string text = labels.main[i]->text;
            if (std::size_t at = text.find("[appname]"); at != std::string::npos) {
                text.replace(at, 9, labels.main[0]->text);
            }
            add(text, labels.main[i]->font, labels.main[i]->scale, budgets[i]);
        }
        blocks.push_back(std::move(block));
    });
    ASSERT_FALSE(blocks.empty());

    // Rounds up, so a last row that is only partly filled still counts: 13 blocks in 6 columns
    // need 3 rows.
    const int rows = (static_cast<int>(blocks.size()) + k_columns - 1) / k_columns;
    std::vector<int> row_height(rows, 0);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        int& h = row_height[b / k_columns];
        // A row is as high as its tallest block, plus a gap above and below.
        h = std::max(h, blocks[b].height + 2 * k_gap);
    }
    const int width = k_columns * (k_column + 2 * k_gap);
    int height = 0;
    for (int h : row_height) {
        height += h;
    }
    // White and opaque to begin with. fill and blit change only the three colour bytes, so the
    // alpha stays at 255.
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(width) * height * 4, 255);
    auto fill = [&](int x0, int y0, int w, int h, std::uint8_t grey) {
        for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y) {
            for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) {
                std::uint8_t* p = &canvas[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = p[1] = p[2] = grey;
            }
        }
    };
    auto blit = [&](const host::TextImage& image, int x0, int y0) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                int cx = x0 + x;
                int cy = y0 + y;
                // A text wider than its column starts left of it and may reach past the sheet, so
                // pixels outside the canvas are dropped.
                if (cx < 0 || cy < 0 || cx >= width || cy >= height) {
                    continue;
                }
                const std::uint8_t* s =
                    &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
                std::uint8_t* d = &canvas[(static_cast<std::size_t>(cy) * width + cx) * 4];
                for (int c = 0; c < 3; ++c) {
                    // Blends by the text's own alpha: a text value of 20 at alpha 128 over white
                    // gives (20 * 128 + 255 * 127) / 255 = 137.
                    d[c] = static_cast<std::uint8_t>((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
                }
            }
        }
    };
    int top = 0;
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < k_columns; ++col) {
            std::size_t b = static_cast<std::size_t>(r * k_columns + col);
            if (b >= blocks.size()) {
                break;
            }
            int left = col * (k_column + 2 * k_gap) + k_gap;
            int y = top + k_gap;
            for (const auto& [image, budget] : blocks[b].items) {
                int box_w = static_cast<int>(budget.width * k_em);
                int box_h = static_cast<int>(budget.lines * k_em * 1.45f);
                if (box_w > 0) {
                    // Drawn before the text so that it lies behind it. Box and text are centred on
                    // the same column, so an overrun shows on both sides.
                    fill(left + (k_column - box_w) / 2, y, box_w, box_h, 228);
                }
                blit(image, left + (k_column - image.width) / 2, y);
                y += std::max(image.height, box_h) + k_gap;
            }
        }
        top += row_height[r];
    }
    // Row 0 of the canvas is the top of the sheet, hence the top-down order.
    auto png = host::encode_png(canvas.data(), width, height, host::RowOrder::TopDown);
    ASSERT_TRUE(png.ok()) << png.error();
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()),
               static_cast<std::streamsize>(png->size()));
}

} // namespace
