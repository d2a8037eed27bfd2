#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The text of a freedesktop "mimeapps.list" (or "defaults.list"): groups of
// "type=id;id;" lines.
namespace registry {

// The desktop file ids a group gives for a type, in their order.
QStringList mimeAppsEntries(const QString& text, const QString& group, const QString& type);

// One id put on a type's line of a group: appended is the text put at the
// end of a line that was there, empty when the line was made for the id;
// newGroup when the group itself was made for it.
struct MimeAppsAddition {
    QString group;
    QString type;
    bool newGroup = false;
    QString appended;
    bool operator==(const MimeAppsAddition& o) const {
        return group == o.group && type == o.type && newGroup == o.newGroup &&
               appended == o.appended;
    }
};

// The text with desktopId added to "[Added Associations]" for every type,
// and to "[Default Applications]" for the types of defaultTypes, after the
// ids already there. A type whose "[Removed Associations]" names the id is
// left as it is, and nothing is written twice; everything else of the text
// stays as it was, byte for byte, and new lines end as the text's first
// line does. An unchanged result means all was in place. added, when given,
// receives what was put in.
QString withAssociations(const QString& text, const QStringList& types,
                         const QStringList& defaultTypes, const QString& desktopId,
                         QList<MimeAppsAddition>* added = nullptr);

// The text without what withAssociations added: desktopId taken off the
// lines of the additions, a line left without ids removed, and a group made
// for an addition removed once it holds nothing.
QString withoutAdditions(const QString& text, const QList<MimeAppsAddition>& additions,
                         const QString& desktopId);

} // namespace registry
