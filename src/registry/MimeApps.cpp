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

QString typeLine(const QString& type, const QStringList& ids) {
    return type + QLatin1Char('=') + ids.join(QLatin1Char(';')) + QLatin1Char(';');
}

// The lines of the text, each with its own line break, so that what is not
// changed is written back as it was read.
class MimeAppsText {
public:
    explicit MimeAppsText(const QString& text) {
        for (qsizetype from = 0; from < text.size();) {
            const qsizetype feed = text.indexOf(QLatin1Char('\n'), from);
            const qsizetype end = feed < 0 ? text.size() : feed;
            Line line;
            line.text = text.mid(from, end - from);
            if (feed >= 0) {
                line.lineBreak = QStringLiteral("\n");
                if (line.text.endsWith(QLatin1Char('\r'))) {
                    line.text.chop(1);
                    line.lineBreak = QStringLiteral("\r\n");
                }
            }
            lines << line;
            from = feed < 0 ? text.size() : feed + 1;
        }
        lineBreak = lines.isEmpty() || lines.first().lineBreak.isEmpty() ? QStringLiteral("\n")
                                                                         : lines.first().lineBreak;
    }

    QString text() const {
        QString out;
        for (const Line& line : lines)
            out += line.text + line.lineBreak;
        return out;
    }

    // The line of the type in the group, or -1.
    int find(const QString& group, const QString& type) const {
        QString current;
        for (int i = 0; i < lines.size(); ++i) {
            if (isGroupLine(lines[i].text))
                current = groupOf(lines[i].text);
            else if (current == group && keyOf(lines[i].text) == type)
                return i;
        }
        return -1;
    }

    int findGroup(const QString& group) const {
        for (int i = 0; i < lines.size(); ++i)
            if (isGroupLine(lines[i].text) && groupOf(lines[i].text) == group)
                return i;
        return -1;
    }

    QStringList entries(const QString& group, const QString& type) const {
        const int at = find(group, type);
        return at < 0 ? QStringList() : idsOf(lines[at].text);
    }

    // Puts the id after those the type already has in the group; false when
    // it was there.
    bool add(const QString& group, const QString& type, const QString& id, bool* newGroup,
             QString* appended) {
        *newGroup = false;
        appended->clear();
        const int at = find(group, type);
        if (at < 0) {
            int start = findGroup(group);
            if (start < 0) {
                *newGroup = true;
                if (!lines.isEmpty() && !lines.last().text.trimmed().isEmpty())
                    insert(lines.size(), QString());
                start = insert(lines.size(), QLatin1Char('[') + group + QLatin1Char(']'));
            }
            insert(endOfGroup(start), typeLine(type, {id}));
            return true;
        }
        if (idsOf(lines[at].text).contains(id))
            return false;
        // Written after the line's own text, which stays as the user wrote it.
        QString& text = lines[at].text;
        const bool separated =
            text.trimmed().endsWith(QLatin1Char(';')) || text.trimmed().endsWith(QLatin1Char('='));
        *appended = (separated ? QString() : QStringLiteral(";")) + id + QLatin1Char(';');
        while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\t')))
            text.chop(1);
        text += *appended;
        return true;
    }

    // Takes the id off the type's line of the group: what was appended, when
    // the line still ends in it, and the line when no id is left; false when
    // the id was not there.
    bool remove(const QString& group, const QString& type, const QString& id,
                const QString& appended) {
        const int at = find(group, type);
        if (at < 0)
            return false;
        if (!appended.isEmpty() && lines[at].text.endsWith(appended)) {
            lines[at].text.chop(appended.size());
            return true;
        }
        QStringList ids = idsOf(lines[at].text);
        if (!ids.removeAll(id))
            return false;
        if (ids.isEmpty())
            lines.removeAt(at);
        else
            lines[at].text = typeLine(type, ids);
        return true;
    }

    // Removes the group when no line but blank ones follows its header, with
    // the blank line that was put before it.
    void removeIfEmpty(const QString& group) {
        const int start = findGroup(group);
        if (start < 0)
            return;
        int end = start + 1;
        for (; end < lines.size() && !isGroupLine(lines[end].text); ++end)
            if (!lines[end].text.trimmed().isEmpty())
                return;
        const int from = start > 0 && lines[start - 1].text.trimmed().isEmpty() ? start - 1 : start;
        lines.remove(from, end - from);
        if (!lines.isEmpty() && from == lines.size() && lines.last().text.trimmed().isEmpty())
            lines.removeLast();
    }

private:
    struct Line {
        QString text;
        QString lineBreak; // empty only on a last line without one
    };

    int insert(qsizetype at, const QString& text) {
        // The line before a new one needs a break of its own.
        if (at > 0 && lines[at - 1].lineBreak.isEmpty())
            lines[at - 1].lineBreak = lineBreak;
        lines.insert(at, Line{text, lineBreak});
        return int(at);
    }

    // Where a new line of the group goes: after its last line that is not
    // blank.
    int endOfGroup(int start) const {
        int end = start + 1;
        for (int i = start + 1; i < lines.size() && !isGroupLine(lines[i].text); ++i)
            if (!lines[i].text.trimmed().isEmpty())
                end = i + 1;
        return end;
    }

    QList<Line> lines;
    QString lineBreak;
};

} // namespace

QStringList mimeAppsEntries(const QString& text, const QString& group, const QString& type) {
    return MimeAppsText(text).entries(group, type);
}

QString withAssociations(const QString& text, const QStringList& types,
                         const QStringList& defaultTypes, const QString& desktopId,
                         QList<MimeAppsAddition>* added) {
    MimeAppsText list(text);
    bool changed = false;
    const auto add = [&](const QString& group, const QString& type) {
        bool newGroup = false;
        QString appended;
        if (!list.add(group, type, desktopId, &newGroup, &appended))
            return;
        changed = true;
        if (added)
            *added << MimeAppsAddition{group, type, newGroup, appended};
    };
    for (const QString& type : types) {
        if (list.entries(kRemoved, type).contains(desktopId))
            continue;
        add(kAdded, type);
        if (defaultTypes.contains(type))
            add(kDefault, type);
    }
    return changed ? list.text() : text;
}

QString withoutAdditions(const QString& text, const QList<MimeAppsAddition>& additions,
                         const QString& desktopId) {
    MimeAppsText list(text);
    bool changed = false;
    for (const MimeAppsAddition& addition : additions)
        changed |= list.remove(addition.group, addition.type, desktopId, addition.appended);
    for (const MimeAppsAddition& addition : additions)
        if (addition.newGroup)
            list.removeIfEmpty(addition.group);
    return changed ? list.text() : text;
}

} // namespace registry
