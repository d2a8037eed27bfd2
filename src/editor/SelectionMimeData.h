#pragma once

#include <QMimeData>
#include <QPointer>

namespace editor {

class RichTextBox;

// A selection as the clipboard offers it: its text and RTF, written only
// when a reader asks for them. Under X11 the view offers the primary
// selection at every change of the selection, which for a 10 MB selection
// would write the whole text and its RTF at every key. The range follows the
// edits before it; one inside it, before a reader asked, leaves nothing to
// offer (the text it stood for is gone). Put on the clipboard itself (a
// copy, which must outlive the text), it is written at once; dragged, it is
// written when a view first looks at it.
class SelectionMimeData : public QMimeData {
    Q_OBJECT
public:
    SelectionMimeData(const RichTextBox& box, int docFrom, int docTo);

    QStringList formats() const override;
    bool hasFormat(const QString& type) const override;
    bool isWritten() const { return written; }
    // Writes it now, while the text is there (nothing once the range is lost).
    void write() const;

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override;

private:
    void edited(int position, int removed, int added);
    bool offers() const { return written || (box && !lost); }

    QPointer<const RichTextBox> box;
    int from, to;
    bool lost = false; // edited inside before it was written
    mutable bool written = false;
    mutable QString plain;
    mutable QByteArray rtfBytes;
};

} // namespace editor
