#pragma once

#include "editor/RtfCodec.h"

namespace fuzz {

// C source of about textSize characters coloured like the editor's C mode
// colours it: keywords, comments and the text colour change every few words,
// with a marked (back-coloured) stretch now and then and a few characters
// outside ASCII.
rtf::Document colouredCDocument(qsizetype textSize);

} // namespace fuzz
