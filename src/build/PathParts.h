#pragma once

#include <QString>

// Cutting paths at their last separator ("\" or "/"); each part is empty when
// the separator (or, for the extension, the full stop) is missing.
namespace build {

QString folderFromPath(const QString& path);
QString fileNameFromPath(const QString& path);
QString stripExtension(const QString& path);

} // namespace build
