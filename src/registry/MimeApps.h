#pragma once

#include <QString>
#include <QStringList>

// The text of a freedesktop "mimeapps.list" (or "defaults.list"): groups of
// "type=id;id;" lines.
namespace registry {

// The desktop file ids a group gives for a type, in their order.
QStringList mimeAppsEntries(const QString& text, const QString& group, const QString& type);

// The text with desktopId added to "[Added Associations]" for every type,
// and to "[Default Applications]" for the types of defaultTypes, after the
// ids already there. A type whose "[Removed Associations]" names the id is
// left as it is, and nothing is written twice; everything else of the text
// stays as it was, so an unchanged result means all was in place.
QString withAssociations(const QString& text, const QStringList& types,
                         const QStringList& defaultTypes, const QString& desktopId);

} // namespace registry
