// The text of the notification a second launch shows when it cannot reach the running app: in
// the language the user has, read from the running app's settings without changing them, else
// the device's as a first start would choose it.

#include "app/app_main.h"
#include "host/settings_store.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class AlreadyRunningText : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("vintaro-running-text-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(AlreadyRunningText, SpeaksTheStoredLanguageElseTheDevicesElseEnglish) {
    constexpr const char* k_english = "The app is already running.\nSwitch to its window.";
    struct Case {
        const char* name;
        bool store;                        // the running app has a settings store
        std::optional<const char*> stored; // its "jezik"; none: no such key
        const char* device;
        const char* expected;
    };
    const Case cases[] = {
        {"the stored language", true, "Nemacki", "fr_FR.UTF-8",
         "Die App läuft bereits.\nWechsle zu ihrem Fenster."},
        {"none stored: the device's first known language", true, std::nullopt, "xx:ja_JP.UTF-8:fr",
         "アプリはすでに起動しています。\nそのウィンドウに切り替えてください。"},
        {"no store at all: the device's", false, std::nullopt, "pt_BR.UTF-8",
         "O aplicativo já está aberto.\nMude para a janela dele."},
        {"a stored name that is no language", true, "Klingon", "fr", k_english},
        {"a device language the app lacks", true, std::nullopt, "xx_YY", k_english},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = m_dir / c.name;
        fs::create_directories(data);
        const fs::path file = data / "settings.db";
        std::unique_ptr<host::SettingsStore> running; // held open, as the running app does
        if (c.store) {
            auto opened = host::SettingsStore::open(file);
            ASSERT_TRUE(opened.ok());
            running = std::move(opened.value());
            running->set_string("MusicON", "sss");
            if (c.stored) {
                running->set_string("jezik", *c.stored);
            }
        }
        EXPECT_EQ(app::already_running_text(data, VINTARO_RESOURCES, c.device), c.expected);
        if (running) {
            EXPECT_EQ(running->has("jezik"), c.stored.has_value()) << "nothing is stored";
        } else {
            EXPECT_FALSE(fs::exists(file)) << "no store is made";
        }
    }
}

} // namespace
