/*
 * Turns a range of the box into text and RTF at most once. A read through retrieveData, or arrival
 * on the clipboard, calls write(), which stores both. Until then edited() moves the range or marks
 * it lost; afterwards neither edits nor the end of the box matter.
 */
#include "editor/SelectionMimeData.h"

#include "editor/RichTextBox.h"
#include "platform/TextFile.h"

#include <QClipboard>
#include <QGuiApplication>

namespace editor {

namespace {
const QString plainType = QStringLiteral("text/plain");
const QString rtfType = QStringLiteral("text/rtf");
const QString applicationRtfType = QStringLiteral("application/rtf");
} // namespace

SelectionMimeData::SelectionMimeData(const RichTextBox& box, int docFrom, int docTo)
    : box(&box), from(docFrom), to(docTo) {
    connect(&box, &RichTextBox::textEdited, this, &SelectionMimeData::edited);
    QClipboard* clipboard = QGuiApplication::clipboard();
    connect(clipboard, &QClipboard::changed, this, [this, clipboard](QClipboard::Mode mode) {
        // The signal also comes for other modes and other owners' data, so both are checked.
        if (mode == QClipboard::Clipboard && clipboard->mimeData(mode) == this)
            write();
    });
}

void SelectionMimeData::edited(int position, int removed, int added) {
    if (written || lost)
        return;
    // An insertion right at `from` counts as before the range: three characters put in at 10 turn
    // 10..15 into 13..18. One at `to` or later changes nothing.
    if (position + removed <= from) {
        from += added - removed;
        to += added - removed;
    } else if (position < to) {
        lost = true;
    }
}

void SelectionMimeData::write() const {
    if (written || !box || lost)
        return;
    plain = box->textOf(from, to);
    rtfBytes = platform::encodeCodePage(box->rtfOf(from, to));
    written = true;
}

QStringList SelectionMimeData::formats() const {
    if (!offers())
        return {};
    return {plainType, rtfType, applicationRtfType};
}

bool SelectionMimeData::hasFormat(const QString& type) const {
    return offers() && (type == plainType || type == rtfType || type == applicationRtfType);
}

QVariant SelectionMimeData::retrieveData(const QString& type, QMetaType) const {
    if (!hasFormat(type))
        return QVariant();
    write();
    if (type == plainType)
        return plain;
    return rtfBytes;
}

} // namespace editor
