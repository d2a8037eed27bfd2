#pragma once

#include "workspace/WorkspaceGroup.h"

#include <QString>
#include <QStringList>

namespace workspace {

// What Add File(s) does with the files picked in one go: every file goes to
// the one group decided from the whole selection.
struct AddFilesPlan {
    WorkspaceGroup group = WorkspaceGroup::Source;
    QStringList files; // in selection order
};

// The selection as one lower-cased text: a single full path, or the folder
// followed by the picked names, all joined by single blanks.
QString selectionText(const QStringList& pickedPaths);
// The first of the substring tests (".h", ".rc", "\game" or "/game",
// "cgame", "ui") that the lower-cased selection text passes.
WorkspaceGroup groupOfSelection(const QString& lowerCaseSelection);
// lowerCasePaths: the file system ignores letter case, so paths are stored
// lower-cased; otherwise exactly as picked, since a lower-cased path would
// name another file.
AddFilesPlan planAddFiles(const QStringList& pickedPaths, bool lowerCasePaths);
// The same for a pick that mixes kinds of file (sources, headers, resource
// scripts, as the dialog's filter of all three lets it): each kind is
// planned on its own, in the order the kinds first come, so a header picked
// with sources still goes to the headers and the sources not with it. A
// pick of one kind is one plan, exactly as planAddFiles makes it.
QList<AddFilesPlan> planAddFilesByKind(const QStringList& pickedPaths, bool lowerCasePaths);
// The picked files that are, through symbolic links (a loop of them, a link
// to "/"), a file already listed or picked before under another path, so
// that each file goes in once. A path listed exactly as it is stays out of
// this: Add File(s) stops at that one.
QStringList sameFilesUnderOtherPaths(const QStringList& picked, const QStringList& listed);

} // namespace workspace
