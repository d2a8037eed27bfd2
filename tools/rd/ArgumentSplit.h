#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace rd {

// Batch arguments: separated by blanks and tabs; double quotes group blanks
// into an argument and are removed; "" inside quotes is one quote. A
// backslash is an ordinary character (Windows paths are full of them).

// The first argument of text (unquoted); *rest receives what follows it with
// the blanks before it removed. An empty text gives an empty argument.
QString takeArgument(QStringView text, QStringView* rest);
// The text with its double quotes removed (cd takes its folder whole).
QString withoutQuotes(QStringView text);
// Blanks and tabs, the batch language's separators.
bool isBlank(QChar c);
QStringView trimmedLeft(QStringView text);

} // namespace rd
