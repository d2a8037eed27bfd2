#pragma once

class QFontMetricsF;

namespace editor {

// The width of a tab stop in characters, program-wide (4 unless set).
int tabWidth();
void setTabWidth(int characters);

// The distance between tab stops in a font of these metrics: tabWidth() of
// its blanks.
double tabDistance(const QFontMetricsF& metrics);

} // namespace editor
