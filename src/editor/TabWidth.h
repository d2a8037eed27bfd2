#pragma once

namespace editor {

// The width of a tab stop in characters, program-wide (4 unless set).
int tabWidth();
void setTabWidth(int characters);

} // namespace editor
