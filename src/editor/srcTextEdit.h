#pragma once

#include "editor/FormattedText.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <optional>

// What a block command, an insertion or a re-colouring works out, step by
// step: each step handles the whole text once, so none takes long.
struct srcText::Edit {
    int from = 0, to = 0; // the range it replaces (CR LF positions)
    int end = 0;          // where the replacement ends, once it is in
    std::optional<editor::RichTextBox::FormatReader> reader;
    editor::FormattedText text;
    qsizetype head = 0; // of text, what stays as it is
    QString indent;
    bool changed = true;
};
