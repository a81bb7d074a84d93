/*
 * Hands the base class a single slot, so its language pass covers one label, which may be null.
 */
#include "localisation/xml_parser_visit.h"

namespace app {

xmlParserVisit::xmlParserVisit()
    : TextProvider(TextSet::Visit, "xmlParserVisit", MissingLabels::Skip) {}

void xmlParserVisit::on_shown() {
    PromeniJezik();
}

void xmlParserVisit::on_frame() {
    developer_key();
}

std::vector<TextProvider::Slot> xmlParserVisit::slots() const {
    return {Slot{Tekstovi, 0}};
}

} // namespace app
