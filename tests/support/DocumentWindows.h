#pragma once

#include "mainwindow/frmMain.h"

#include <QStringList>

class frmDocument;
class QMdiSubWindow;
class QTemporaryDir;

namespace test_support {

QStringList captions(frmMain& main);
frmDocument* activeDocument(frmMain& main);
// Until the document's text is all in and coloured: a large file is after
// OpenDocument returns. True when it is.
bool waitForPass(const frmDocument& document, int timeoutMs = 60000);
// Types into the active document's editor as the user would.
void typeInto(frmMain& main, const QString& text);
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
// C lines "int v1;" to "int vN;", each ended by a line feed.
QByteArray numberedLines(int count);
QByteArray readBytes(const QString& path);
// A Find in Files child window by its name, made the active child.
QMdiSubWindow* addFindInFilesWindow(frmMain& main, const char* objectName);

} // namespace test_support
