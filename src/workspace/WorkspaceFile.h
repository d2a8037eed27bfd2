#pragma once

#include "workspace/WorkspaceGroup.h"

#include <QString>
#include <functional>
#include <vector>

// The workspace file: one "KEY=path" line per entry in the order added, CR LF
// line breaks, and one empty line at the end ("\r\n" alone is an empty
// workspace). Lines broken by LF alone are read as well.
namespace workspace {

struct WorkspaceEntry {
    WorkspaceGroup group;
    QString path;
};

// The text without its final line break (CR LF or LF), if it ends in one.
QString withoutFinalLineBreak(const QString& text);
// The entries of a workspace text in file order. Lines without one of the
// six keys, and keys with nothing but blanks behind them, are passed over.
std::vector<WorkspaceEntry> parseWorkspaceText(const QString& text);
// The text with one entry added behind the last one, keeping the empty last line.
QString workspaceTextWithEntry(const QString& text, WorkspaceGroup group, const QString& path);

// Whether the path would come back the same from the file: one line, text
// the encoding keeps (no character that stands for undecodable bytes), no
// blank at either end (the reader trims them).
bool canStorePath(const QString& path);

// The text without the entry line of the path, or with that line's key
// changed to the group's (the line added at the end when the text lacks it);
// every other line stays as it is.
QString workspaceTextWithout(const QString& text, const QString& path);
QString workspaceTextWithGroup(const QString& text, const QString& path, WorkspaceGroup group);

// False for a file that cannot be read (*error says why) or is empty.
bool readWorkspaceFile(const QString& file, std::vector<WorkspaceEntry>* entries,
                       QString* error = nullptr);
bool CreateWorkspaceFile(const QString& file);
// Rewrites the file whole (atomically) with the entry added; refuses a path
// it cannot store.
bool appendEntryToFile(const QString& file, WorkspaceGroup group, const QString& path);
// Rewrites the file whole (atomically) as the edit gives it from its text.
bool rewriteWorkspaceFile(const QString& file, const std::function<QString(const QString&)>& edit,
                          QString* error);

} // namespace workspace
