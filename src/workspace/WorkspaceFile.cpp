#include "workspace/WorkspaceFile.h"

#include "platform/TextFile.h"

namespace workspace {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

bool endsInLineBreak(const QString& text) {
    return text.endsWith('\n');
}

QString trimmedOfBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == ' ')
        ++start;
    while (end > start && text[end - 1] == ' ')
        --end;
    return text.mid(start, end - start);
}

// The lines of the text with their line breaks, so that what is kept keeps
// its bytes.
QStringList linesWithBreaks(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype lf = text.indexOf('\n', start);
        const qsizetype end = lf < 0 ? text.size() : lf + 1;
        lines << text.mid(start, end - start);
        start = end;
    }
    return lines;
}

bool isEntryLineOf(const QString& line, const QString& path) {
    const std::optional<WorkspaceGroup> group = groupOfLine(line);
    if (!group)
        return false;
    QString value = line.mid(groupInfo(*group).fileKey.size());
    if (value.endsWith('\n'))
        value.chop(value.endsWith(kLineBreak) ? 2 : 1);
    return trimmedOfBlanks(value) == path;
}

} // namespace

QString withoutFinalLineBreak(const QString& text) {
    if (text.endsWith(kLineBreak))
        return text.left(text.size() - 2);
    if (endsInLineBreak(text))
        return text.left(text.size() - 1);
    return text;
}

std::vector<WorkspaceEntry> parseWorkspaceText(const QString& text) {
    std::vector<WorkspaceEntry> entries;
    for (const QString& line : platform::splitLines(withoutFinalLineBreak(text))) {
        const std::optional<WorkspaceGroup> group = groupOfLine(line);
        if (!group)
            continue;
        const QString path = trimmedOfBlanks(line.mid(groupInfo(*group).fileKey.size()));
        if (!path.isEmpty())
            entries.push_back({*group, path});
    }
    return entries;
}

QString workspaceTextWithEntry(const QString& text, WorkspaceGroup group, const QString& path) {
    QString kept = withoutFinalLineBreak(text);
    // A file that lost its empty last line (or its last line break) must not
    // have the new entry glued to its last one.
    if (!kept.isEmpty() && !endsInLineBreak(kept))
        kept += kLineBreak;
    return kept + groupInfo(group).fileKey + path + kLineBreak + kLineBreak;
}

bool canStorePath(const QString& path) {
    return !path.isEmpty() && trimmedOfBlanks(path) == path && !path.contains('\r') &&
           !path.contains('\n') && !path.contains(QChar::ReplacementCharacter) &&
           platform::survivesSystemText(path);
}

QString workspaceTextWithout(const QString& text, const QString& path) {
    QString kept;
    for (const QString& line : linesWithBreaks(text))
        if (!isEntryLineOf(line, path))
            kept += line;
    return kept;
}

QString workspaceTextWithGroup(const QString& text, const QString& path, WorkspaceGroup group) {
    QString changed;
    bool found = false;
    for (const QString& line : linesWithBreaks(text)) {
        if (!found && isEntryLineOf(line, path)) {
            found = true;
            changed +=
                groupInfo(group).fileKey + line.mid(groupInfo(*groupOfLine(line)).fileKey.size());
        } else {
            changed += line;
        }
    }
    return found ? changed : workspaceTextWithEntry(text, group, path);
}

bool readWorkspaceFile(const QString& file, std::vector<WorkspaceEntry>* entries, QString* error) {
    QString text;
    if (!platform::readSystemTextFile(file, &text, error) || text.isEmpty())
        return false;
    *entries = parseWorkspaceText(text);
    return true;
}

bool CreateWorkspaceFile(const QString& file) {
    return platform::writeSystemTextFile(file, kLineBreak);
}

bool rewriteWorkspaceFile(const QString& file, const std::function<QString(const QString&)>& edit,
                          QString* error) {
    QString text;
    return platform::readSystemTextFile(file, &text, error) &&
           platform::writeSystemTextFile(file, edit(text), error);
}

bool appendEntryToFile(const QString& file, WorkspaceGroup group, const QString& path) {
    return canStorePath(path) &&
           rewriteWorkspaceFile(
               file, [&](const QString& text) { return workspaceTextWithEntry(text, group, path); },
               nullptr);
}

} // namespace workspace
