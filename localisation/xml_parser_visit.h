#pragma once

// The main scene's provider of the second set of texts: one label that shows entry 0 of the
// visit file at its scale, with the Thai font and Arabic shaping like the other labels. It
// applies the language each time it is shown and when the language screen changes it, and
// has the developer key.

#include "localisation/text_provider.h"

namespace app {

class xmlParserVisit : public TextProvider {
public:
    xmlParserVisit();

    host::TextLabel* Tekstovi = nullptr;

    void on_shown() override;
    void on_frame() override;

protected:
    [[nodiscard]] std::vector<Slot> slots() const override;
};

} // namespace app
