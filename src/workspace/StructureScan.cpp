#include "workspace/StructureScan.h"

#include "platform/RegularFile.h"
#include "platform/TextFile.h"

namespace workspace {

std::vector<StructureDecl> scanStructures(const QString& text) {
    static const QString typedefStruct = QStringLiteral("typedef struct");
    std::vector<StructureDecl> found;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = text.indexOf(typedefStruct, from);
        if (start < 0)
            break;
        const qsizetype open = text.indexOf('{', start);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf('}', open + 1);
        if (close < 0)
            break;
        const qsizetype semicolon = text.indexOf(';', close + 1);
        if (semicolon < 0)
            break;
        const qsizetype nameStart = close + 2;
        const QString name =
            nameStart < semicolon ? text.mid(nameStart, semicolon - nameStart) : QString();
        found.push_back({start + 1, name});
        from = semicolon;
    }
    return found;
}

namespace {

// The characters with every line break (CR LF, LF or CR) written as CR LF.
template <typename Char> QString withCrLfBreaks(const Char* data, qsizetype size) {
    QString text(size * 2, Qt::Uninitialized);
    QChar* out = text.data();
    qsizetype used = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = char16_t(data[i]);
        if (c == '\r' || c == '\n') {
            out[used++] = '\r';
            out[used++] = '\n';
            if (c == '\r' && i + 1 < size && data[i + 1] == Char('\n'))
                ++i;
        } else {
            out[used++] = QChar(c);
        }
    }
    text.truncate(used);
    return text;
}

bool isAscii(const QByteArray& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

bool readTextForScan(const QString& file, QString* text) {
    QByteArray bytes;
    if (!platform::readRegularFile(file, &bytes))
        return false;
    // ASCII reads the same in every encoding the editor knows.
    if (isAscii(bytes)) {
        *text = withCrLfBreaks(bytes.constData(), bytes.size());
        return true;
    }
    const QString decoded = platform::decodeSource(bytes, nullptr);
    *text = withCrLfBreaks(reinterpret_cast<const char16_t*>(decoded.utf16()), decoded.size());
    return true;
}

} // namespace workspace
