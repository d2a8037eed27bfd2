#include "highlight/EditorAfterSave.h"

#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "highlight/AfterSave.h"

#include <QScrollBar>
#include <QWidget>

namespace highlight {

namespace {

class EditorDocument : public SavedDocument {
public:
    EditorDocument(QWidget& window, srcText& code) : window(window), code(code) {}

    QString caption() const override { return window.windowTitle(); }
    void setCaption(const QString& caption) override { window.setWindowTitle(caption); }
    QString textRtf() const override { return code.TextRTF(); }

    // Writing RTF puts the editor into rich-text mode and its caret at the
    // start, and counts as a change; a C document stays one, where the user
    // was, and as saved.
    void setTextRtf(const QString& rtf) override {
        const int mode = code.Mode();
        const bool modified = code.Modified();
        QScrollBar* vertical = code.RTFBox()->verticalScrollBar();
        QScrollBar* horizontal = code.RTFBox()->horizontalScrollBar();
        const int top = vertical->value();
        const int left = horizontal->value();
        const int start = code.SelStart();
        const int length = code.SelLength();
        code.setTextRTF(rtf);
        code.setMode(mode);
        code.SetSelection(start, start + length);
        code.setModified(modified);
        vertical->setValue(top);
        horizontal->setValue(left);
    }

private:
    QWidget& window;
    srcText& code;
};

} // namespace

void recolourAfterSave(QWidget& window, srcText& code, const QString& syntaxPath) {
    EditorDocument document(window, code);
    recolourSavedDocument(document, syntaxPath);
}

} // namespace highlight
