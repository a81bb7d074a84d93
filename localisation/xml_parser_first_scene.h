#pragma once

// The text provider of the first scene. It applies the language each time it is shown and has the
// developer key. Every label of its mapping is expected; a missing one is logged.

#include "localisation/text_provider.h"

namespace app {

class xmlParserFirstScene : public MappedTextProvider {
public:
    xmlParserFirstScene();

    void on_shown() override;
    void on_frame() override;
};

} // namespace app
