/*
 * Fills the main scene's labels at each showing and answers single-entry queries, each through a
 * fresh lookup, so a changed language shows at the next call.
 */
#include "localisation/xml_parser.h"

#include "host/arabic_shaper.h"

namespace app {

xmlParser::xmlParser() : MappedTextProvider(TextSet::Main, "xmlParser", MissingLabels::Skip, {}) {}

std::string xmlParser::VratiMiTekst(int arg) const {
    TextLookup texts = lookup();
    TextLookup::Text text = texts.entry(arg);
    // A text that fell back to English is returned unshaped.
    if (texts.language() == k_arabic && text.from_language) {
        return host::shape_arabic(text.text);
    }
    return std::move(text.text);
}

float xmlParser::VratiMiVelicinu(int arg) const {
    return lookup().entry(arg).scale;
}

void xmlParser::on_created() {
    Current<xmlParser>::make_current(this);
}

void xmlParser::on_shown() {
    PromeniJezik();
}

void xmlParser::on_destroyed() {
    Current<xmlParser>::release(this);
}

} // namespace app
