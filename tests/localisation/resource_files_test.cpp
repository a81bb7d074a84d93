// Checks of the committed language files: every file that is present, in every set.

#include "host/resources.h"
#include "host/xml_document.h"
#include "localisation/language_files.h"
#include "localisation/language_table.h"
#include "localisation_fixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using loc_test::k_resources;

// One row of expectations per text set. The tests below loop over these rows, so a set is covered
// by all of them once it has a row.
struct SetRule {
    app::TextSet set;
    std::size_t entries; // entries that the app uses: 0 .. entries - 1
    bool scaled;         // whether the first attribute is a scale that is read
};
// The count for Main must stay above 120, because the check of the app name placeholder reads
// entry 120 relying on the size test made with this number.
constexpr SetRule k_sets[] = {
    {app::TextSet::Main, 150, true},
    {app::TextSet::Visit, 1, true},
    {app::TextSet::Reminders, 5, false},
};

std::filesystem::path file_of(app::TextSet set, std::string_view language) {
    return k_resources / app::folder_of(set) / (std::string(language) + ".xml");
}

// Binary mode hands over the bytes unchanged, so a byte-order mark or broken UTF-8 reaches the
// checks. A file that cannot be opened reads as an empty string, which the caller's size check
// reports.
std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LanguageFiles, EnglishIsCompleteInEverySet) {
    for (const SetRule& rule : k_sets) {
        SCOPED_TRACE(std::string(app::folder_of(rule.set)));
        EXPECT_TRUE(std::filesystem::exists(file_of(rule.set, app::k_english)));
    }
}

TEST(LanguageFiles, EveryFileStartsWithItsRootAndHasEveryUsedEntry) {
    for (const SetRule& rule : k_sets) {
        for (std::string_view language : app::k_language_names) {
            std::filesystem::path path = file_of(rule.set, language);
            // A set may lack a language, so a missing file is passed over; only English is
            // required, by the test above.
            if (!std::filesystem::exists(path)) {
                continue;
            }
            SCOPED_TRACE(path.string());
            std::string bytes = read_all(path);
            // The root is the very first thing: no byte-order mark, declaration or comment.
            ASSERT_GE(bytes.size(), 2u);
            EXPECT_EQ(bytes[0], '<');
            EXPECT_NE(bytes[1], '?');
            EXPECT_NE(bytes[1], '!');
            // The repair must leave the text as it is; a difference means that some bytes were not
            // valid UTF-8.
            EXPECT_EQ(host::repair_utf8(bytes), bytes) << "invalid UTF-8";

            auto document = host::XmlDocument::parse(bytes);
            ASSERT_TRUE(document.ok()) << document.error();
            const host::XmlNode* root = document->first_child();
            ASSERT_NE(root, nullptr);
            ASSERT_TRUE(root->is_element());
            // Guards the indexed reads below. Being fatal, a failure here ends the whole test, so
            // later files stay unchecked in that run.
            ASSERT_GE(root->children.size(), rule.entries);
            for (std::size_t i = 0; i < rule.entries; ++i) {
                const host::XmlNode& entry = root->children[i];
                SCOPED_TRACE("entry " + std::to_string(i));
                EXPECT_TRUE(entry.is_element());
                std::string text = entry.inner_text();
                EXPECT_NE(text.find_first_not_of(" \t\r\n"), std::string::npos) << "empty";
                if (rule.scaled) {
                    auto raw = entry.first_attribute();
                    ASSERT_TRUE(raw.has_value()) << "no scale";
                    EXPECT_TRUE(app::parse_scale(*raw).has_value()) << "scale " << *raw;
                }
            }
            if (rule.set == app::TextSet::Main) {
                std::string question = root->children[120].inner_text();
                std::size_t marker = question.find("[appname]");
                EXPECT_NE(marker, std::string::npos) << "entry 120 lacks [appname]";
                // Searching on from just behind the first hit proves there is exactly one. With no
                // hit, npos + 1 wraps to 0 and the search covers the whole text again, so only the
                // expectation above fails.
                EXPECT_EQ(question.find("[appname]", marker + 1), std::string::npos);
            }
        }
    }
}

// The reverse check: a misspelt file name would be passed over by the tests above, which look
// files up by language. The iterator throws if a folder is missing, so each set needs one.
TEST(LanguageFiles, EveryFileIsNamedAfterALanguageOfTheTable) {
    for (const SetRule& rule : k_sets) {
        std::filesystem::path folder = k_resources / app::folder_of(rule.set);
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(item.path().string());
            EXPECT_EQ(item.path().extension(), ".xml");
            EXPECT_TRUE(app::language_index(item.path().stem().string()).has_value());
        }
    }
}

} // namespace
