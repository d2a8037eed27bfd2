#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

namespace highlight {

// The highlighter's seven colour slots (Windows colour values, red in the
// lowest byte). Slot i is index i + 1 of its colour table; index 0 is black.
using HighlightColours = std::array<qint64, 7>;

// Keywords and function names blue, comments green, everything else black.
HighlightColours standardHighlightColours();
// The program's slots: all black until the main window sets them at its load.
HighlightColours& programHighlightColours();

// "{\colortbl\red0\green0\blue0;" with one entry per slot, and "}".
QString colourTableText(const HighlightColours& colours);

} // namespace highlight
