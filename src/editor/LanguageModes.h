#pragma once

#include <QString>

namespace editor {

// The language mode a document window gives a file by its extension, in any
// letter case: HTML 1, Java 2, JavaScript 3, VB 0, VBScript 4, Perl 5; -1
// for every other name, whose mode the editor's own load decides.
int languageModeForFile(const QString& path);

} // namespace editor
