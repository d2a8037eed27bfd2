#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace rd {

// What the IDE asks for: "rd BATCH > OUTPUT", nothing quoted and split at
// blanks, so both paths may come in several arguments.
struct Invocation {
    QString batchPath;
    QString outputPath;
};

// The arguments after the program name. The arguments before a lone ">" are
// joined by single blanks into the batch path, those after it into the output
// path. When a path itself holds " > ", the first split whose batch path names
// an existing file wins. Nothing when either part is missing.
std::optional<Invocation> parseInvocation(const QStringList& arguments);

QString usageText();

} // namespace rd
