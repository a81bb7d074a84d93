#pragma once

// The text provider of the scene before the first scene. It applies the language once, when
// it starts (not when it is shown again), has the developer key, and takes the device
// language from the platform side through JeziTelefona.

#include "localisation/text_provider.h"

#include <string_view>

namespace app {

class xmlParserPreFirstScene : public MappedTextProvider {
public:
    xmlParserPreFirstScene();

    // Stores `arg` as the language when none is stored yet, then applies the language.
    void JeziTelefona(std::string_view arg);

    void on_started() override;
    void on_frame() override;
};

} // namespace app
