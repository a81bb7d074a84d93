/*
 * Gives two labels the same entry, 2, applying the language on showing and polling the developer
 * key each frame.
 */
#include "localisation/xml_parser_first_scene.h"

namespace app {

xmlParserFirstScene::xmlParserFirstScene()
    : MappedTextProvider(TextSet::Main, "xmlParserFirstScene", MissingLabels::Report, {2, 2}) {}

void xmlParserFirstScene::on_shown() {
    PromeniJezik();
}

void xmlParserFirstScene::on_frame() {
    developer_key();
}

} // namespace app
