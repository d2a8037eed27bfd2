#include "editor/RtfCodec.h"

namespace rtf {

QString Document::plainText() const {
    qsizetype size = 0;
    for (const Run& run : runs)
        size += run.text.size();
    QString text;
    text.reserve(size);
    for (const Run& run : runs)
        text += run.text;
    return text;
}

} // namespace rtf
