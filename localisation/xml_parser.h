#pragma once

// The main scene's text provider. It fills the scene's fixed labels each time it is shown
// (and when the language screen changes the language), and answers lookups of single
// entries for the texts that other components set at run time. Other components reach it
// through `instance`. It has no developer key.

#include "localisation/text_provider.h"
#include "session/current.h"

#include <string>

namespace app {

class xmlParser : public MappedTextProvider {
public:
    xmlParser();

    // The main scene's provider while it exists.
    static inline xmlParser*& instance = Current<xmlParser>::slot;

    // Entry `arg` in the current language, shaped when the language is Arabic.
    [[nodiscard]] std::string VratiMiTekst(int arg) const;
    // The scale of entry `arg` in the current language.
    [[nodiscard]] float VratiMiVelicinu(int arg) const;

    void on_created() override;
    void on_shown() override;
    void on_destroyed() override;
};

} // namespace app
