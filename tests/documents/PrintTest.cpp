#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace test_support;
using platform::ScriptedDialogs;

namespace {
// The PDF's title as Qt writes it: UTF-16 big-endian with a byte order mark.
QByteArray pdfTitleBytes(const QString& title) {
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : title) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

// Width and height of the first page.
QSizeF mediaBox(const QByteArray& pdf) {
    const QRegularExpression box(R"(/MediaBox \[\s*0 0 ([0-9.]+) ([0-9.]+)\s*\])");
    const auto match = box.match(QString::fromLatin1(pdf));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}
} // namespace

TEST(Print, PrintsTheDocumentToTheChosenPdfNamedByItsCaption) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QTemporaryDir dir;
    const QString source = writeFile(dir, "g_main.c", "int main(void) { return 0; }\n");
    main->OpenDocument(source);
    const QString pdf = dir.filePath("out.pdf");
    dialogs->answerPrintToPdf(pdf);
    clickMenu(*main, "mnuFilePrint");
    const QByteArray bytes = readBytes(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF")) << "nothing printed";
    EXPECT_TRUE(bytes.contains(pdfTitleBytes(source)));
    const QSizeF portrait = mediaBox(bytes);
    EXPECT_GT(portrait.height(), portrait.width());

    // The toolbar's button prints too; the page set-up's choice holds for it.
    dialogs->answerPageSetup(true);
    clickMenu(*main, "mnuFilePageSetup");
    const QString landscapePdf = dir.filePath("landscape.pdf");
    dialogs->answerPrintToPdf(landscapePdf);
    main->cToolbar1_ButtonClick("Print");
    const QSizeF landscape = mediaBox(readBytes(landscapePdf));
    EXPECT_GT(landscape.width(), landscape.height());
    EXPECT_EQ(dialogs->calls[1].kind, ScriptedDialogs::Kind::PageSetup);
    EXPECT_EQ(dialogs->calls[1].title, QString("Page Setup"));
}
