#include "editor/PrintCopy.h"

#include "editor/RichTextBox.h"
#include "editor/TabWidth.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

namespace editor {

namespace {

// A layout on a device widens tab distances by the device's resolution over
// the one it takes for the screen's. Measured, not reckoned: what counts is
// the layout's own idea of the screen.
double tabScaleOn(QPaintDevice& device) {
    const double probe = 1000;
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(probe);
    document.setDefaultTextOption(option);
    document.setPlainText(QStringLiteral("\tx"));
    document.documentLayout()->documentSize(); // lays it out
    const QTextLine line = document.firstBlock().layout()->lineAt(0);
    const double scale = line.isValid() ? line.cursorToX(1) / probe : 0;
    return scale > 0 ? scale : 1;
}

} // namespace

std::unique_ptr<QTextDocument> printCopy(const RichTextBox& box, QPaintDevice& printer) {
    QTextCursor text = box.textCursor();
    if (!text.hasSelection())
        text.select(QTextCursor::Document);
    auto copy = std::make_unique<QTextDocument>();
    const QFont font = box.boxFont();
    copy->setDefaultFont(font);
    QTextOption option = copy->defaultTextOption();
    option.setTabStopDistance(tabDistance(QFontMetricsF(font, &printer)) / tabScaleOn(printer));
    copy->setDefaultTextOption(option);
    QTextCursor(copy.get()).insertFragment(QTextDocumentFragment(text));
    return copy;
}

} // namespace editor
