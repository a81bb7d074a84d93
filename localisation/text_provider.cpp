/*
 * Applies the current language to a scene's labels. PromeniJezik makes one lookup, switches the
 * fonts, writes the text and scale of each slot that has a label, and shapes Arabic last, when
 * m_english_labels is complete. Derived classes say through slots() which label shows which entry;
 * the font change, the fill and the shaping each ask for the slots anew. developer_key stores the
 * next language before it runs the same path, because the lookup reads the language from the
 * store.
 */
#include "localisation/text_provider.h"

#include "host/arabic_shaper.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/settings_store.h"
#include "host/world.h"

#include <algorithm>
#include <unordered_set>

namespace app {

TextProvider::TextProvider(TextSet set, std::string name, MissingLabels missing)
    : m_set(set), m_name(std::move(name)), m_missing(missing) {}

TextLookup TextProvider::lookup() const {
    host::Services& services = world().services();
    return TextLookup(services.resources, services.settings, m_set, m_name);
}

void TextProvider::PromeniJezik() {
    TextLookup texts = lookup();
    aset = texts.file();
    if (texts.language() == k_thai) {
        PromeniFontZaTai();
    } else {
        VartiObicanFont();
    }
    // These pointers are only compared, never followed, so they may outlast their labels until
    // this point.
    m_english_labels.clear();
    std::vector<Slot> all = slots();
    for (std::size_t i = 0; i < all.size(); ++i) {
        host::TextLabel* label = all[i].label;
        if (label == nullptr) {
            if (m_missing == MissingLabels::Report) {
                host::log_line(m_name + ": no label at position " + std::to_string(i));
            }
            continue;
        }
        TextLookup::Text text = texts.entry(all[i].entry);
        label->text = std::move(text.text);
        label->scale = text.scale;
        if (!text.from_language) {
            m_english_labels.push_back(label);
        }
    }
    if (texts.language() == k_arabic) {
        SrediArapskiObicni();
    }
}

void TextProvider::PromeniFontZaTai() {
    for (const Slot& slot : slots()) {
        if (slot.label != nullptr) {
            slot.label->font = taiFont;
        }
    }
}

void TextProvider::VartiObicanFont() {
    for (const Slot& slot : slots()) {
        if (slot.label != nullptr) {
            slot.label->font = ObicanFont;
        }
    }
}

void TextProvider::SrediArapskiObicni() {
    for (const Slot& slot : slots()) {
        if (slot.label == nullptr || std::find(m_english_labels.begin(), m_english_labels.end(),
                                               slot.label) != m_english_labels.end()) {
            continue;
        }
        // The shaper leaves text that is shaped already as it is, so a label that appears
        // twice in the mapping is not turned back.
        slot.label->text = host::shape_arabic(slot.label->text);
    }
}

void TextProvider::developer_key() {
    // An empty ImenaLok also ends here, since there would be no name to pick below.
    if (!world().platform().developer_keys || !world().input().key_released("z") ||
        ImenaLok.empty()) {
        return;
    }
    const int count = static_cast<int>(ImenaLok.size());
    // With 26 names, 24 goes to 25 and 25 wraps to 0; a position outside the list also restarts at
    // 0. From the default 0, the first release picks position 1.
    brojPom = brojPom < 0 || brojPom + 1 >= count ? 0 : brojPom + 1;
    if (host::SettingsStore* settings = world().services().settings) {
        settings->set_string(k_language_key, ImenaLok[static_cast<std::size_t>(brojPom)]);
    } else {
        // PromeniJezik still runs after this; without a store the lookup gives Engleski.
        host::log_line(m_name + ": no settings store, language not stored");
    }
    PromeniJezik();
}

MappedTextProvider::MappedTextProvider(TextSet set, std::string name, MissingLabels missing,
                                       std::vector<int> entries)
    : TextProvider(set, std::move(name), missing), brojkeZaTekstove(std::move(entries)) {}

std::vector<TextProvider::Slot> MappedTextProvider::slots() const {
    // A label whose node has been destroyed since the scene was built (the list screens that
    // the paint screen frees) counts as an empty position, as the scene's own empty ones do.
    std::unordered_set<const host::TextLabel*> alive;
    for (const host::Drawable& d : world().drawables()) {
        if (d.kind == host::DrawKind::Label) {
            alive.insert(static_cast<const host::TextLabel*>(d.component));
        }
    }
    std::vector<Slot> out;
    out.reserve(brojkeZaTekstove.size());
    for (std::size_t i = 0; i < brojkeZaTekstove.size(); ++i) {
        // A position past the end of Tekstovi, or one whose label is gone, keeps its slot with a
        // null label, so slot numbers go on matching brojkeZaTekstove. Three entries and two
        // labels give three slots, the last one empty; labels beyond the entry list are not
        // touched.
        host::TextLabel* label = i < Tekstovi.size() ? Tekstovi[i] : nullptr;
        out.push_back(Slot{alive.contains(label) ? label : nullptr, brojkeZaTekstove[i]});
    }
    return out;
}

} // namespace app
