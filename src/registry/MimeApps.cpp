#include "registry/MimeApps.h"

namespace registry {

namespace {

const QLatin1String kAdded("Added Associations");
const QLatin1String kDefault("Default Applications");
const QLatin1String kRemoved("Removed Associations");

bool isGroupLine(const QString& line) {
    return line.startsWith(QLatin1Char('[')) && line.trimmed().endsWith(QLatin1Char(']'));
}

QString groupOf(const QString& line) {
    const QString t = line.trimmed();
    return t.mid(1, t.size() - 2);
}

// The key of a "key=value" line, or empty.
QString keyOf(const QString& line) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq > 0 && !line.startsWith(QLatin1Char('#')) ? line.left(eq).trimmed() : QString();
}

QStringList idsOf(const QString& line) {
    QStringList ids;
    for (const QString& id : line.mid(line.indexOf(QLatin1Char('=')) + 1).split(QLatin1Char(';')))
        if (!id.trimmed().isEmpty())
            ids << id.trimmed();
    return ids;
}

class MimeAppsText {
public:
    explicit MimeAppsText(const QString& text) : lines(text.split(QLatin1Char('\n'))) {
        // A final line break ends the last line rather than starting one.
        if (lines.last().isEmpty())
            lines.removeLast();
    }

    QString text() const { return lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

    // The line of the type in the group, or -1.
    int find(const QString& group, const QString& type) const {
        QString current;
        for (int i = 0; i < lines.size(); ++i) {
            if (isGroupLine(lines[i]))
                current = groupOf(lines[i]);
            else if (current == group && keyOf(lines[i]) == type)
                return i;
        }
        return -1;
    }

    QStringList entries(const QString& group, const QString& type) const {
        const int at = find(group, type);
        return at < 0 ? QStringList() : idsOf(lines[at]);
    }

    // Puts the id after those the type already has in the group; false when
    // it was there.
    bool add(const QString& group, const QString& type, const QString& id) {
        const int at = find(group, type);
        if (at < 0) {
            lines.insert(endOfGroup(group), type + QLatin1Char('=') + id + QLatin1Char(';'));
            return true;
        }
        const QStringList ids = idsOf(lines[at]);
        if (ids.contains(id))
            return false;
        lines[at] = type + QLatin1Char('=') + (ids + QStringList{id}).join(';') + QLatin1Char(';');
        return true;
    }

private:
    // Where a new line of the group goes: after its last line that is not
    // blank, with the group made at the end when there is none.
    int endOfGroup(const QString& group) {
        int start = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (isGroupLine(lines[i]) && groupOf(lines[i]) == group) {
                start = i;
                break;
            }
        }
        if (start < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << QString();
            lines << QLatin1Char('[') + group + QLatin1Char(']');
            return int(lines.size());
        }
        int end = start + 1;
        for (int i = start + 1; i < lines.size() && !isGroupLine(lines[i]); ++i)
            if (!lines[i].trimmed().isEmpty())
                end = i + 1;
        return end;
    }

    QStringList lines;
};

} // namespace

QStringList mimeAppsEntries(const QString& text, const QString& group, const QString& type) {
    return MimeAppsText(text).entries(group, type);
}

QString withAssociations(const QString& text, const QStringList& types,
                         const QStringList& defaultTypes, const QString& desktopId) {
    MimeAppsText list(text);
    bool changed = false;
    for (const QString& type : types) {
        if (list.entries(kRemoved, type).contains(desktopId))
            continue;
        changed |= list.add(kAdded, type, desktopId);
        if (defaultTypes.contains(type))
            changed |= list.add(kDefault, type, desktopId);
    }
    return changed ? list.text() : text;
}

} // namespace registry
