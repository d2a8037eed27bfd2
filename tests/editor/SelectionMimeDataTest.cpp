// The selection as the clipboard offers it: written only when asked, the
// same text and RTF as a copy writes, and a copy written at once.
#include "editor/SelectionMimeData.h"
#include "editor/RichTextBox.h"
#include "editor/RtfCodec.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

using editor::RichTextBox;
using editor::SelectionMimeData;

namespace {

struct Box {
    Box() {
        box.resize(400, 300);
        box.show();
        box.setText("keep red\r\nline two");
        box.setSelection(5, 8);
        box.setSelColor(0xFF);
    }
    // What the clipboard offers of text positions from..to, made as the view
    // makes it at a change of the selection.
    std::unique_ptr<SelectionMimeData> offer(int from, int to) {
        box.setSelection(from, to);
        const QTextCursor c = box.textCursor();
        return std::make_unique<SelectionMimeData>(box, c.selectionStart(), c.selectionEnd());
    }
    RichTextBox box;
};

int colourOf(const QByteArray& rtfBytes) {
    const rtf::Document d = rtf::read(platform::decodeCodePage(rtfBytes));
    return d.runs.empty() ? -1 : d.runs.front().format.colour;
}

TEST(SelectionMimeData, IsWrittenOnlyWhenAskedAndFollowsTheEditsBeforeIt) {
    Box b;
    b.box.setSelection(5, 14);
    const QString text = b.box.selText();
    const QByteArray rtfBytes = platform::encodeCodePage(b.box.selRTF());
    ASSERT_EQ(text, "red\r\nline");
    const auto data = b.offer(5, 14);
    EXPECT_TRUE(data->hasFormat("text/plain"));
    EXPECT_TRUE(data->hasFormat("text/rtf"));
    EXPECT_TRUE(data->hasFormat("application/rtf"));
    EXPECT_FALSE(data->isWritten()) << "offering costs nothing";

    // Text put in before it, and after it, moves nothing in it.
    b.box.setSelection(0, 0);
    b.box.setSelText("new ");
    b.box.setSelection(b.box.textLength(), b.box.textLength());
    b.box.setSelText(" end");
    EXPECT_FALSE(data->isWritten());

    EXPECT_EQ(data->text(), text);
    EXPECT_TRUE(data->isWritten());
    EXPECT_EQ(data->data("text/rtf"), rtfBytes);
    EXPECT_EQ(data->data("application/rtf"), rtfBytes);
    EXPECT_EQ(colourOf(data->data("text/rtf")), 0xFF);

    // Once written it keeps what it wrote, whatever happens to the text.
    b.box.setText(QString());
    EXPECT_EQ(data->text(), text);
    EXPECT_EQ(data->data("text/rtf"), rtfBytes);
}

TEST(SelectionMimeData, AnEditInsideItBeforeItIsAskedLeavesNothingToOffer) {
    // "red" is 5..8 of "keep red\r\nline two"; an X typed over from..to.
    const struct {
        int from, to;
        bool kept;
    } cases[] = {{6, 7, false}, {6, 6, false}, {4, 6, false}, {7, 10, false}, {5, 8, false},
                 {4, 5, true},  {5, 5, true},  {8, 8, true},  {8, 10, true}};
    for (const auto& c : cases) {
        Box b;
        const auto data = b.offer(5, 8);
        b.box.setSelection(c.from, c.to);
        b.box.setSelText("X");
        EXPECT_EQ(data->hasFormat("text/plain"), c.kept) << c.from << ".." << c.to;
        EXPECT_EQ(data->formats().isEmpty(), !c.kept) << c.from << ".." << c.to;
        EXPECT_EQ(data->text(), c.kept ? "red" : "") << c.from << ".." << c.to;
        EXPECT_EQ(data->data("text/rtf").isEmpty(), !c.kept) << c.from << ".." << c.to;
    }
}

TEST(SelectionMimeData, ACopyIsWrittenAtOnceAndOutlivesTheText) {
    Box b;
    b.box.setSelection(5, 8);
    b.box.setFocus();
    QTest::keyClick(&b.box, Qt::Key_C, Qt::ControlModifier);
    const auto* data =
        qobject_cast<const SelectionMimeData*>(QApplication::clipboard()->mimeData());
    ASSERT_NE(data, nullptr) << "the view's own mime data";
    EXPECT_TRUE(data->isWritten());
    b.box.setSelText("X"); // the copied text is gone from the box
    b.box.setText("other");
    EXPECT_EQ(QApplication::clipboard()->mimeData()->text(), "red");
    EXPECT_EQ(colourOf(QApplication::clipboard()->mimeData()->data("text/rtf")), 0xFF);
}

TEST(SelectionMimeData, WhatIsDraggedIsWrittenWhenAViewFirstLooksAtIt) {
    Box b;
    const auto data = b.offer(5, 8);
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b.box.viewport(), &enter);
    EXPECT_TRUE(data->isWritten());
    // A move within the view takes the text away before the drop reads it.
    b.box.setSelection(5, 8);
    b.box.setSelText(QString());
    EXPECT_EQ(data->text(), "red");
    EXPECT_EQ(colourOf(data->data("text/rtf")), 0xFF);
}

} // namespace
