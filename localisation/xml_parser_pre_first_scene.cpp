/*
 * Shows entries 130 to 132 and accepts a device language as the first stored setting.
 */
#include "localisation/xml_parser_pre_first_scene.h"

#include "host/log.h"
#include "host/settings_store.h"
#include "host/world.h"

namespace app {

xmlParserPreFirstScene::xmlParserPreFirstScene()
    : MappedTextProvider(TextSet::Main, "xmlParserPreFirstScene", MissingLabels::Skip,
                         {130, 131, 132}) {}

void xmlParserPreFirstScene::JeziTelefona(std::string_view arg) {
    host::SettingsStore* settings = world().services().settings;
    if (settings == nullptr) {
        host::log_line("xmlParserPreFirstScene: no settings store, device language not stored");
    } else if (!settings->has(k_language_key)) {
        // Written only when the key is absent, so a language chosen earlier survives the device's
        // report.
        settings->set_string(k_language_key, arg);
    }
    // Runs on all three paths, even with no store.
    PromeniJezik();
}

void xmlParserPreFirstScene::on_started() {
    PromeniJezik();
}

void xmlParserPreFirstScene::on_frame() {
    developer_key();
}

} // namespace app
