#include "search/SearchStatus.h"

namespace search {

QString notFoundText(const QString& what) {
    return QLatin1Char('"') + what + QStringLiteral("\" not found");
}

QString passedEndText(bool forward) {
    return forward ? QStringLiteral("Passed the end of the document")
                   : QStringLiteral("Passed the start of the document");
}

QString replacedText(int count) {
    return count == 1 ? QStringLiteral("Replaced 1 occurrence")
                      : QStringLiteral("Replaced %1 occurrences").arg(count);
}

QString noDocumentText() {
    return QStringLiteral("No document is open to search");
}

} // namespace search
