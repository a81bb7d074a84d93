#pragma once

// The app's 26 languages. A language is known everywhere by its stored name (the value of
// the settings key "jezik" and the name of its files); its index is its position here.

#include <array>
#include <optional>
#include <string_view>

namespace app {

inline constexpr std::size_t k_language_count = 26;

// Stored names, in table order.
inline constexpr std::array<std::string_view, k_language_count> k_language_names{
    "Engleski",   "Francuski",    "Spanski",    "Ruski",    "Portugalski", "Nemacki",
    "Arapski",    "Holandski",    "Turski",     "Danski",   "Italijanski", "Vijetnamski",
    "Malezijski", "Indonezanski", "Tajlandski", "Poljski",  "Srpski",      "Hrvatski",
    "Kineski",    "Norveski",     "Svedski",    "Japanski", "Ceski",       "Koreanski",
    "Madjarski",  "Rumunski"};

// What the settings dialog shows for each language, same order. The first letter of the
// Russian name is the Latin capital P.
inline constexpr std::array<std::string_view, k_language_count> k_display_names{
    "ENGLISH",    "FRANÇAIS", "ESPAÑOL", "PУССКИЙ",   "PORTUGUÊS", "DEUTSCH",   "العربية",
    "NEDERLANDS", "TÜRK",     "DANSKE",  "ITALIANO",  "VIỆT",      "MELAYU",    "INDONESIA",
    "ภาษาไทย",    "POLISH",   "SRPSKI",  "HRVATSKI",  "漢語",      "NORWEGIAN", "SWEDISH",
    "日本語",     "CZECH",    "한국어",  "HUNGARIAN", "ROMANIAN"};

// Each language's name as its speakers write it, same order: what the language screen shows
// under each flag, so that a reader finds their language in their own words.
inline constexpr std::array<std::string_view, k_language_count> k_own_names{
    "English",       "Français",
    "Español",       "Русский",
    "Português",     "Deutsch",
    "العربية",       "Nederlands",
    "Türkçe",        "Dansk",
    "Italiano",      "Tiếng Việt",
    "Bahasa Melayu", "Bahasa Indonesia",
    "ไทย",           "Polski",
    "Srpski",        "Hrvatski",
    "中文",          "Norsk",
    "Svenska",       "日本語",
    "Čeština",       "한국어",
    "Magyar",        "Română"};

inline constexpr std::string_view k_english = "Engleski";
inline constexpr std::string_view k_arabic = "Arapski";
inline constexpr std::string_view k_thai = "Tajlandski";
// The settings key that holds the current language.
inline constexpr std::string_view k_language_key = "jezik";

// The index of a stored name, none when it is not one of the table.
[[nodiscard]] constexpr std::optional<std::size_t> language_index(std::string_view name) {
    for (std::size_t i = 0; i < k_language_names.size(); ++i) {
        if (k_language_names[i] == name) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace app
