#pragma once

// What every text provider of the app does: fill a scene's fixed labels from the current
// language's file, give them the Thai font or the ordinary one, shape Arabic, and, in the
// providers that have it, cycle through the languages with the developer key (Z).
//
// The scene gives each provider its labels and the entry that each shows. A provider reads
// the settings store and the file anew at each application (the parsed file is cached, see
// language_files.h), so a change of "jezik" shows the next time it applies the language.
// Labels have no font materials in this host: the font face is all there is to switch.

#include "host/handle.h"
#include "host/node.h"
#include "host/text_style.h"
#include "localisation/language_files.h"
#include "localisation/language_table.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class TextLabel;
}

namespace app {

class TextProvider : public host::Component {
public:
    host::FontFace ObicanFont = host::FontFace::Ordinary;
    host::FontFace taiFont = host::FontFace::Thai;
    // The language file read by the last application.
    std::shared_ptr<const LanguageFile> aset;
    // Position of the developer key in ImenaLok.
    int brojPom = 0;
    std::vector<std::string> ImenaLok{k_language_names.begin(), k_language_names.end()};

    // Applies the current language to every label.
    void PromeniJezik();
    void PromeniFontZaTai();
    void VartiObicanFont();
    // Shapes every label's text for right-to-left display, except the texts that the last
    // application had to take from English.
    void SrediArapskiObicni();

protected:
    // Whether a label missing from the mapping is a fault of the scene worth a log line.
    enum class MissingLabels { Skip, Report };

    struct Slot {
        host::TextLabel* label = nullptr;
        int entry = 0;
    };

    TextProvider(TextSet set, std::string name, MissingLabels missing);

    // The labels and the entry each shows, in order; a slot may have no label.
    [[nodiscard]] virtual std::vector<Slot> slots() const = 0;

    // A lookup in this provider's set for the current language.
    [[nodiscard]] TextLookup lookup() const;

    // Reacts to a release of Z: the next language of ImenaLok (wrapping), stored and applied.
    void developer_key();

    [[nodiscard]] const std::string& provider_name() const { return m_name; }

private:
    TextSet m_set;
    std::string m_name;
    MissingLabels m_missing;
    std::vector<const host::TextLabel*> m_english_labels; // filled from English last time
};

// A provider whose scene gives it a list of labels and, side by side, the entry each shows.
// The entry list decides how many labels there are; a label position may be empty.
class MappedTextProvider : public TextProvider {
public:
    // Labels of screens that are freed and built again (the list screens) go away under the
    // provider, so it holds handles and passes over the labels that are gone.
    std::vector<host::Handle<host::TextLabel>> Tekstovi;
    std::vector<int> brojkeZaTekstove;

protected:
    MappedTextProvider(TextSet set, std::string name, MissingLabels missing,
                       std::vector<int> entries);
    [[nodiscard]] std::vector<Slot> slots() const override;
};

} // namespace app
