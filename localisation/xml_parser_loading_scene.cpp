/*
 * Gives one label entry 1, applying the language on showing and polling the developer key each
 * frame.
 */
#include "localisation/xml_parser_loading_scene.h"

namespace app {

xmlParserLoadingScene::xmlParserLoadingScene()
    : MappedTextProvider(TextSet::Main, "xmlParserLoadingScene", MissingLabels::Report, {1}) {}

void xmlParserLoadingScene::on_shown() {
    PromeniJezik();
}

void xmlParserLoadingScene::on_frame() {
    developer_key();
}

} // namespace app
