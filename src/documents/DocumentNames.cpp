#include "documents/DocumentNames.h"

#include "highlight/RtfHighlighter.h"

namespace documents {

namespace {
const QString kLoadingSuffix = QStringLiteral(" - Colour Coding...");
const QChar kModifiedMark = QLatin1Char('*');
} // namespace

QString untitledCaption(int number) {
    return QStringLiteral("Source ") + QString::number(number);
}

bool isUntitledCaption(const QString& caption) {
    return caption.left(6) == QLatin1String("Source");
}

bool isHighlightedCName(const QString& path) {
    return path.endsWith(QLatin1String(".c")) || path.endsWith(QLatin1String(".h"));
}

QString loadingCaption(const QString& path) {
    return path + kLoadingSuffix;
}

QString captionPath(const QString& caption) {
    const QString unmarked = markedCaption(caption, false);
    for (const QString& suffix : {kLoadingSuffix, highlight::kWorkingSuffix})
        if (unmarked.endsWith(suffix))
            return unmarked.chopped(suffix.size());
    return unmarked;
}

QString markedCaption(const QString& caption, bool modified) {
    const bool marked = caption.startsWith(kModifiedMark);
    if (marked == modified)
        return caption;
    return modified ? kModifiedMark + caption : caption.mid(1);
}

} // namespace documents
