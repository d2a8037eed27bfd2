#include "workspace/StructureScan.h"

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

bool readTextForScan(const QString& file, QString* text) {
    platform::SourceFormat format;
    if (!platform::readSourceFile(file, text, &format))
        return false;
    text->replace('\n', QLatin1String("\r\n"));
    return true;
}

} // namespace workspace
