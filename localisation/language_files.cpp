/*
 * Turns an entry number into a text and a scale in the stored language, with English filling the
 * gaps. A TextLookup reads the language once, swaps an unknown one for English and gets its file
 * from load_file, which serves it from a shared cache or has parse_file build it. entry() then
 * chooses text and scale separately and opens the English file only when something is lacking.
 * Parsed files are constant and held by shared pointers, so a lookup keeps its file even after the
 * cache drops it.
 */
#include "localisation/language_files.h"

#include "host/log.h"
#include "host/resources.h"
#include "host/result.h"
#include "host/settings_store.h"
#include "host/utf8.h"
#include "host/xml_document.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_set>

namespace app {
namespace {

constexpr std::size_t k_cache_limit = 96; // three sets of 26 languages, with room to spare

struct CachedFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed;
    std::shared_ptr<const LanguageFile> file;
};

std::map<std::string, CachedFile>& cache() {
    static std::map<std::string, CachedFile> files;
    return files;
}

host::Result<std::shared_ptr<const LanguageFile>> parse_file(const host::Resources& resources,
                                                             const std::string& path) {
    auto bytes = resources.read(path);
    if (!bytes) {
        return host::fail(bytes.error());
    }
    auto document = host::XmlDocument::parse(*bytes);
    if (!document) {
        return host::fail(document.error());
    }
    const host::XmlNode* root = document->first_child();
    // The first node counts, not the first element: a file that opens with a comment or an XML
    // declaration is refused even when a root element follows.
    if (root == nullptr || !root->is_element()) {
        return host::fail("does not start with its root element");
    }
    auto file = std::make_shared<LanguageFile>();
    file->path = path;
    file->entries.reserve(root->children.size());
    // Each child node takes a number, whatever its kind: a comment between the first two elements
    // becomes entry 1 and moves the second element to entry 2.
    for (const host::XmlNode& child : root->children) {
        TextEntry entry;
        entry.text = child.inner_text();
        if (auto raw = child.first_attribute()) {
            entry.scale_raw = std::string(*raw);
        }
        file->entries.push_back(std::move(entry));
    }
    return std::shared_ptr<const LanguageFile>(std::move(file));
}

// The parsed file behind a resource path, from the cache while the file is unchanged.
host::Result<std::shared_ptr<const LanguageFile>> load_file(const host::Resources& resources,
                                                            const std::string& path) {
    std::filesystem::path location = resources.file_for(path);
    if (location.empty()) {
        return host::fail("missing");
    }
    std::error_code size_error;
    std::error_code time_error;
    // Size and time are taken before the parse. If the file changes in between, the cache holds
    // the old pair, so the next lookup sees the difference and parses again.
    std::uintmax_t size = std::filesystem::file_size(location, size_error);
    auto changed = std::filesystem::last_write_time(location, time_error);
    std::string key = location.string();
    auto& files = cache();
    // Without both values a change could not be noticed, so the cache is neither asked here nor
    // filled below.
    if (!size_error && !time_error) {
        auto found = files.find(key);
        if (found != files.end() && found->second.size == size &&
            found->second.changed == changed) {
            return found->second.file;
        }
    }
    auto parsed = parse_file(resources, path);
    if (!parsed) {
        // Drops what an earlier, readable state of the file left behind. Failures are not cached,
        // so the next lookup tries the file again.
        files.erase(key);
        return parsed;
    }
    if (!size_error && !time_error) {
        // The whole cache goes at the limit, not the oldest entry; dropped files are parsed again
        // when next asked for.
        if (files.size() >= k_cache_limit) {
            files.clear();
        }
        files[key] = CachedFile{size, changed, *parsed};
    }
    return parsed;
}

std::string path_of(TextSet set, std::string_view language) {
    return std::string(folder_of(set)) + "/" + std::string(language);
}

// How much of an unknown stored language a log line shows. The value comes from the
// settings store and may be anything, a megabyte of bytes included.
constexpr std::size_t k_logged_language_bytes = 40;
// Distinct unknown values remembered as already logged; past that the memory starts over.
constexpr std::size_t k_remembered_unknown_languages = 64;

// The start of an unknown language name, fit for a log line: at most
// k_logged_language_bytes bytes, cut before a character the limit would split, with invalid
// UTF-8 replaced and "..." when something was left out.
std::string shown_language(const std::string& language) {
    if (language.size() <= k_logged_language_bytes) {
        return host::repair_utf8(language);
    }
    // With a four-byte character at bytes 37 to 40, the bytes at 40, 39 and 38 are continuation
    // bytes, so the cut moves back to 37 and leaves the whole character out. Three steps are
    // enough for UTF-8, and the bound also ends the loop on bytes that are not UTF-8.
    std::size_t cut = k_logged_language_bytes;
    // A continuation byte at the cut belongs to a character that began before it.
    while (cut > k_logged_language_bytes - 3 &&
           (static_cast<unsigned char>(language[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return host::repair_utf8(std::string_view(language).substr(0, cut)) + "...";
}

// True the first time a given unknown language is seen, so that a bad stored value is
// logged once and not at every lookup (a screen makes dozens of lookups).
bool first_sight_of_unknown(const std::string& language) {
    static std::mutex mutex;
    static std::unordered_set<std::size_t> seen;
    std::lock_guard lock(mutex);
    if (seen.size() >= k_remembered_unknown_languages) {
        seen.clear();
    }
    // Keeps the hash and not the value, so a huge stored string takes no room here; two values
    // with the same hash count as one.
    return seen.insert(std::hash<std::string>{}(language)).second;
}

} // namespace

std::string_view folder_of(TextSet set) {
    switch (set) {
    case TextSet::Main:
        return "Lokalizacija";
    case TextSet::Visit:
        return "LokalizacijaVisit";
    case TextSet::Reminders:
        return "NotifLok";
    }
    return "Lokalizacija";
}

// " 1.25 " gives 1.25 and ".5" gives 0.5. "1,5" stops at the comma and "1e1" at the letter, so
// both have characters left over and are refused.
std::optional<float> parse_scale(std::string_view raw) {
    while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) {
        raw.remove_prefix(1);
    }
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) {
        raw.remove_suffix(1);
    }
    // The first character is checked because from_chars would also accept a minus sign, "inf" and
    // "nan".
    if (raw.empty() || !((raw.front() >= '0' && raw.front() <= '9') || raw.front() == '.')) {
        return std::nullopt;
    }
    // from_chars reads the C locale's format whatever the process locale is.
    float value = 0;
    auto [end, error] =
        std::from_chars(raw.data(), raw.data() + raw.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != raw.data() + raw.size() || !std::isfinite(value) ||
        value <= 0 || value > 10) {
        return std::nullopt;
    }
    return value;
}

std::string stored_language(const host::SettingsStore* settings) {
    if (settings == nullptr) {
        return std::string(k_english);
    }
    return settings->get_string(k_language_key, k_english);
}

void clear_language_file_cache() {
    cache().clear();
}

// The settings store is not kept, so a language change during this object's life does not affect
// it. A file that fails to load is logged here and leaves m_file null, which sends entry() to
// English.
TextLookup::TextLookup(const host::Resources* resources, const host::SettingsStore* settings,
                       TextSet set, std::string_view who)
    : m_resources(resources), m_set(set), m_who(who), m_language(stored_language(settings)) {
    if (!language_index(m_language)) {
        if (first_sight_of_unknown(m_language)) {
            host::log_line(m_who + ": jezik holds unknown language \"" +
                           shown_language(m_language) + "\" (" + std::to_string(m_language.size()) +
                           " bytes), using Engleski");
        }
        // Replaced before the path is built, so path_of gets only names from the table.
        m_language = std::string(k_english);
    }
    if (m_resources == nullptr) {
        host::log_line(m_who + ": no built-in resources, no texts");
        return;
    }
    std::string path = path_of(m_set, m_language);
    auto loaded = load_file(*m_resources, path);
    if (loaded) {
        m_file = std::move(*loaded);
    } else if (m_language != k_english) {
        host::log_warning(m_who + ": " + path + " " + loaded.error() + ", using Engleski");
    } else {
        host::log_warning(m_who + ": " + path + " " + loaded.error());
    }
    // In English both pointers share one file. The flag is set even when the load failed, so
    // english() does not read or log it a second time.
    if (m_language == k_english) {
        m_english = m_file;
        m_english_tried = true;
    }
}

const LanguageFile* TextLookup::english() {
    if (!m_english_tried) {
        // Set before the load, so a missing English file is tried and logged once per lookup
        // object, however many entries need it.
        m_english_tried = true;
        if (m_resources != nullptr) {
            std::string path = path_of(m_set, k_english);
            auto loaded = load_file(*m_resources, path);
            if (loaded) {
                m_english = std::move(*loaded);
            } else {
                host::log_warning(m_who + ": " + path + " " + loaded.error());
            }
        }
    }
    return m_english.get();
}

// Text and scale fall back separately. If a Nemacki entry has text but the scale "1,2", the text
// stays, from_language is true, and an English scale of "0.9" gives 0.9. If its text is empty,
// text and scale both come from the English entry.
TextLookup::Text TextLookup::entry(int index) {
    auto find = [index](const LanguageFile* file) -> const TextEntry* {
        if (file == nullptr || index < 0 ||
            static_cast<std::size_t>(index) >= file->entries.size()) {
            return nullptr;
        }
        return &file->entries[static_cast<std::size_t>(index)];
    };
    const std::string number = std::to_string(index);
    Text result;
    const TextEntry* own = find(m_file.get());
    // Governs only the log line: with a null m_file the constructor has already logged the reason,
    // and in English the fallback is the same file.
    const bool fallback_needed = m_file && m_language != k_english;
    if (own != nullptr && !own->text.empty()) {
        result.text = own->text;
        result.from_language = true;
    } else if (fallback_needed) {
        host::log_line(m_who + ": " + m_file->path +
                       (own ? " entry " + number + " is empty" : " has no entry " + number) +
                       ", using Engleski");
    }
    const TextEntry* fallback = nullptr;
    if (!result.from_language) {
        fallback = find(english());
        if (fallback != nullptr && !fallback->text.empty()) {
            result.text = fallback->text;
        } else {
            host::log_line(m_who + ": " + path_of(m_set, k_english) + " has no text for entry " +
                           number);
        }
    }
    if (m_set == TextSet::Reminders) {
        return result; // reminder entries carry no scale
    }
    // The scale goes with the text: the language's own when its text is used and readable.
    const TextEntry* scale_source = result.from_language ? own : fallback;
    std::optional<float> scale;
    if (scale_source != nullptr && scale_source->scale_raw) {
        scale = parse_scale(*scale_source->scale_raw);
    }
    // A text taken from English skips this step, since its scale was already read from the English
    // entry.
    if (!scale && result.from_language && m_language != k_english) {
        host::log_line(m_who + ": " + m_file->path + " entry " + number +
                       " has no readable scale, using Engleski");
        const TextEntry* english_entry = find(english());
        if (english_entry != nullptr && english_entry->scale_raw) {
            scale = parse_scale(*english_entry->scale_raw);
        }
    }
    // When neither file has the entry, scale_source is null and the lack of text is already
    // logged, so no scale line follows.
    if (!scale && scale_source != nullptr) {
        host::log_line(m_who + ": " + path_of(m_set, k_english) + " entry " + number +
                       " has no readable scale, using 1");
    }
    result.scale = scale.value_or(1.0f);
    return result;
}

} // namespace app
