#include "documents/DocumentNames.h"

#include "highlight/RtfHighlighter.h"

namespace documents {

namespace {
const QString kLoadingSuffix = QStringLiteral(" - Colour Coding...");
}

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
    for (const QString& suffix : {kLoadingSuffix, highlight::kWorkingSuffix})
        if (caption.endsWith(suffix))
            return caption.chopped(suffix.size());
    return caption;
}

} // namespace documents
