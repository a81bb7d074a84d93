/*
 * Follows the device language from the environment to the name the app stores. One test builds a
 * colon-separated list of preferences from environment variables, the other maps such a list to
 * the first language the app has.
 */
#include "host/desktop/desktop_language.h"
#include "shell/communication.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

TEST(DeviceLanguage, PreferencesMapToTheFirstLanguageTheAppHas) {
    struct Case {
        const char* preferences;
        const char* stored;
    };
    // Engleski is also the fallback, so "english" and "e" need not match anything to give it.
    const Case cases[] = {
        {"", "Engleski"},
        {"pt_BR.UTF-8", "Portugalski"},
        {"sr_RS@latin", "Srpski"},
        {"zh_TW.UTF-8", "Kineski"},
        {"zh-Hant", "Kineski"},
        {"nb_NO.UTF-8", "Norveski"},
        {"fr-CA", "Francuski"},
        {"in_ID", "Indonezanski"},
        {"th", "Tajlandski"},
        {"ar_EG.UTF-8", "Arapski"},
        // Languages the app does not have are passed over for the next preference.
        {"eo:fi_FI:de_DE.UTF-8", "Nemacki"},
        {"C", "Engleski"},
        {"english", "Engleski"},
        {"e", "Engleski"},
        {"::", "Engleski"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::language_for_preferences(c.preferences), c.stored) << c.preferences;
    }
}

TEST(DeviceLanguage, TheEnvironmentIsReadInTheOrderMessageCataloguesUse) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // The values C and POSIX add nothing, with or without an encoding: LC_ALL=C drops out between
    // "sr:en" and the value of LANG.
    const Case cases[] = {
        {{}, ""},
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8"},
        {{{"LANGUAGE", "sr:en"}, {"LC_ALL", "C"}, {"LANG", "fr_FR.UTF-8"}}, "sr:en:fr_FR.UTF-8"},
        {{{"LC_MESSAGES", "POSIX"}, {"LANG", "C.UTF-8"}}, ""},
        {{{"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "it_IT.UTF-8:ja_JP.UTF-8"},
    };
    for (const Case& c : cases) {
        // The lambda captures nothing, so it reaches the current case through a static pointer,
        // which is set again for each case.
        static const std::map<std::string, std::string>* env = nullptr;
        env = &c.env;
        const std::string got = host::environment_languages([](const char* name) -> const char* {
            auto it = env->find(name);
            return it == env->end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(got, c.expected);
    }
}

} // namespace
