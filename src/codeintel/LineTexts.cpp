/*
 * Looks up a line in the open document first, on every call, and otherwise in a per-path cache of
 * split files that is filled once and not refreshed.
 */
#include "codeintel/LineTexts.h"

#include "codeintel/DocumentSync.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/TextFile.h"

#include <QFile>

namespace codeintel {

QString LineTexts::line(const QString& path, int line) {
    if (const frmDocument* document = sync.documentAt(path)) {
        const editor::RichTextBox& box = *document->code->RTFBox();
        const int start = box.lineIndex(line);
        if (start < 0)
            return QString();
        return box.documentText(box.toDocPos(start), box.toDocPos(start + box.lineLength(start)));
    }
    auto it = files.find(path);
    if (it == files.end()) {
        QFile file(path);
        QStringList lines;
        if (file.open(QIODevice::ReadOnly))
            lines = platform::decodeSystemText(file.readAll()).split(QLatin1Char('\n'));
        // A file that can't be opened is stored as an empty list, so it isn't tried again.
        it = files.insert(path, lines);
    }
    // Lines count from 0 here; splitting at '\n' leaves the '\r' of CRLF files to remove.
    return line >= 0 && line < it->size() ? QString(it->at(line)).remove(QLatin1Char('\r'))
                                          : QString();
}

} // namespace codeintel
