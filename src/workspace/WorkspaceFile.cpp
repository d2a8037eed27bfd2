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

bool readWorkspaceFile(const QString& file, std::vector<WorkspaceEntry>* entries) {
    QString text;
    if (!platform::readSystemTextFile(file, &text) || text.isEmpty())
        return false;
    *entries = parseWorkspaceText(text);
    return true;
}

bool CreateWorkspaceFile(const QString& file) {
    return platform::writeSystemTextFile(file, kLineBreak);
}

bool appendEntryToFile(const QString& file, WorkspaceGroup group, const QString& path) {
    QString text;
    if (!canStorePath(path) || !platform::readSystemTextFile(file, &text))
        return false;
    return platform::writeSystemTextFile(file, workspaceTextWithEntry(text, group, path));
}

} // namespace workspace
