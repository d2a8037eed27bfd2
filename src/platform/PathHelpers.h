#pragma once

#include <QString>

// Each cuts at the last separator ("\" or "/" for the first two, "." for the
// third) and gives an empty text when there is none.
QString FileNameFromPath(const QString& path);
QString FolderFromPath(const QString& path);
QString StripExtension(const QString& path);
