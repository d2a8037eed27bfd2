// The per-line index of block-comment markers answers as a search through
// the whole text would, also after edits of every kind.
#include "editor/CommentMarkers.h"

#include "EditorTestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

using editor::CommentMarkers;
using editor::RichTextBox;

namespace {

int searchedLast(const QString& text, const QString& marker, int end) {
    return end < 2 ? -1 : int(text.lastIndexOf(marker, end - 2));
}

int searchedFirst(const QString& text, const QString& marker, int from) {
    return int(text.indexOf(marker, from));
}

// Every position of the document, both markers, both directions.
void expectAgreement(const RichTextBox& box, const CommentMarkers& markers, const char* when) {
    const QString text = box.plainText(); // document positions: one per break
    for (int p = 0; p <= text.size(); ++p) {
        for (auto [marker, needle] : {std::pair{CommentMarkers::Opener, QString("/*")},
                                      std::pair{CommentMarkers::Closer, QString("*/")}}) {
            ASSERT_EQ(markers.lastBefore(marker, p), searchedLast(text, needle, p))
                << when << " last " << needle << " before " << p;
            ASSERT_EQ(markers.firstFrom(marker, p), searchedFirst(text, needle, p))
                << when << " first " << needle << " from " << p;
        }
    }
}

TEST(CommentMarkers, AgreeWithASearchThroughTheText) {
    RichTextBox box;
    box.resize(300, 200);
    box.show();
    CommentMarkers markers(box);
    box.setText("int a; /* one\nstill */ int b;\n\n// line /*/ x\nchar c; */*/\n*");
    expectAgreement(box, markers, "set");
    markers.learn(CommentMarkers::linesOf(box.plainText()));
    expectAgreement(box, markers, "learnt");

    box.setSelStart(3);
    QTest::keyClicks(&box, "/*typed");
    expectAgreement(box, markers, "typed");
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, "*/");
    expectAgreement(box, markers, "new line");
    box.setSelection(10, 30);
    QTest::keyClick(&box, Qt::Key_Delete);
    expectAgreement(box, markers, "lines deleted");
    box.setSelection(0, 0);
    box.replaceSelection({QString(), 9.75, {{"/* a\nb\nc */\n", {}}}});
    expectAgreement(box, markers, "lines inserted");
    box.undo();
    expectAgreement(box, markers, "undone");
    box.redo();
    expectAgreement(box, markers, "redone");
    box.setSelection(0, 12);
    box.setSelColor(0x8000); // colouring alone keeps what is known
    expectAgreement(box, markers, "coloured");
}

} // namespace
