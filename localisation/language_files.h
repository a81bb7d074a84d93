#pragma once

// The language files and the lookup of one entry, with the fallbacks to English.
//
// A file is an XML document whose first node is the root element; every child node of the
// root is one entry, numbered from 0 in document order. An entry's text is its inner text,
// its scale the value of its first attribute, a decimal number with "." whatever the
// process locale says.
//
// Files are parsed once and kept, keyed by the file and checked against its size and time
// of change, so a lookup costs a few file-system queries and no parse. The current language
// is read from the settings store at every lookup, so a change shows at the next one.
//
// Faults never reach the screen as an empty label while English has the text: a stored
// language that is not one of the table, a file that is missing, does not parse or does not
// start with its root, a missing or empty entry, and a missing or unreadable scale each fall
// back to the English file for that lookup, with one log line. An unknown stored language is
// logged once per distinct value, not at every lookup, and only its first 40 bytes.

#include "localisation/language_table.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class Resources;
class SettingsStore;
} // namespace host

namespace app {

// The three sets of language files, each a folder of the built-in resources.
enum class TextSet { Main, Visit, Reminders };

[[nodiscard]] std::string_view folder_of(TextSet set);

struct TextEntry {
    std::string text;                     // valid UTF-8
    std::optional<std::string> scale_raw; // the first attribute, as written
};

// One parsed language file.
struct LanguageFile {
    std::string path; // resource path, "Lokalizacija/Engleski"
    std::vector<TextEntry> entries;
};

// Reads a scale number: digits with an optional "." fraction, never the locale's comma.
// Refuses anything else, and numbers that are not above 0 or are above 10.
[[nodiscard]] std::optional<float> parse_scale(std::string_view raw);

// The stored language (the key "jezik"), "Engleski" when the key is absent or there is no
// store. A name that is not in the table is returned as it stands.
[[nodiscard]] std::string stored_language(const host::SettingsStore* settings);

// Forgets every parsed file (for measurements of the first parse).
void clear_language_file_cache();

// One lookup or one application of a language: the current language is read once when the
// lookup is made, and its file (and English, when needed) is opened once.
class TextLookup {
public:
    // `who` names the caller in log lines.
    TextLookup(const host::Resources* resources, const host::SettingsStore* settings, TextSet set,
               std::string_view who);

    // The stored language, or "Engleski" when the stored one is not in the table.
    [[nodiscard]] const std::string& language() const { return m_language; }
    // The current language's file, null when it could not be read.
    [[nodiscard]] const std::shared_ptr<const LanguageFile>& file() const { return m_file; }

    struct Text {
        std::string text;
        float scale = 1;
        // The text comes from the current language's file, not from the English fallback.
        bool from_language = false;
    };
    // Entry `index` in the current language, or in English where the language lacks it;
    // an empty text with scale 1 only when English lacks it too.
    [[nodiscard]] Text entry(int index);

private:
    [[nodiscard]] const LanguageFile* english();

    const host::Resources* m_resources;
    TextSet m_set;
    std::string m_who;
    std::string m_language;
    std::shared_ptr<const LanguageFile> m_file;
    std::shared_ptr<const LanguageFile> m_english;
    bool m_english_tried = false;
};

} // namespace app
