#include "support/DocumentWindows.h"

#include "support/MainWindowHarness.h"

#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

namespace test_support {

QStringList captions(frmMain& main) {
    QStringList list;
    for (QMdiSubWindow* w : test_support::mdiArea(main)->subWindowList())
        list << w->windowTitle();
    return list;
}

frmDocument* activeDocument(frmMain& main) {
    return main.documents().activeDocument();
}

bool waitForPass(const frmDocument& document, int timeoutMs) {
    return waitUntil([&] { return !document.code->PassRunning(); }, timeoutMs);
}

void typeInto(frmMain& main, const QString& text) {
    QTest::keyClicks(activeDocument(main)->code->RTFBox(), text);
}

QByteArray numberedLines(int count) {
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "int v" + QByteArray::number(i) + ";\n";
    return text;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMdiSubWindow* addFindInFilesWindow(frmMain& main, const char* objectName) {
    auto* window = new QMdiSubWindow;
    window->setObjectName(QString::fromLatin1(objectName));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWidget(new QLabel(QStringLiteral("Find in Files")));
    test_support::mdiArea(main)->addSubWindow(window);
    window->show();
    test_support::mdiArea(main)->setActiveSubWindow(window);
    return window;
}

} // namespace test_support
