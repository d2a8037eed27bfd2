#include "modbuild/AsmLineInfo.h"

#include "modbuild/MessagePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace modbuild {

AsmLineInfo::AsmLineInfo(const QByteArray& asmText, const QString& folder) {
    int file = -1;
    int asmLine = 0;
    for (qsizetype start = 0; start < asmText.size();) {
        qsizetype end = asmText.indexOf('\n', start);
        if (end < 0)
            end = asmText.size();
        ++asmLine;
        QByteArrayView text(asmText.constData() + start, end - start);
        if (text.endsWith('\r'))
            text.chop(1);
        if (text.startsWith("file \"") && text.endsWith('"') && text.size() > 7) {
            const QString named = QString::fromUtf8(text.sliced(6, text.size() - 7));
            const QString path =
                isAbsolutePath(named) ? named : QDir::cleanPath(folder + '/' + named);
            // Named again before every function of the file.
            if (files.isEmpty() || files.last() != path)
                files << path;
            file = int(files.size()) - 1;
        } else if (text.startsWith("line ") && file >= 0) {
            bool ok = false;
            const int line = text.sliced(5).trimmed().toInt(&ok);
            if (ok && line > 0)
                marks.append({asmLine, file, line});
        }
        start = end + 1;
    }
}

AsmLineInfo::Place AsmLineInfo::sourceOf(int asmLine) const {
    const auto after = std::upper_bound(marks.begin(), marks.end(), asmLine,
                                        [](int l, const Mark& m) { return l < m.asmLine; });
    if (after == marks.begin())
        return {};
    const Mark& mark = *(after - 1);
    if (!QFileInfo(files[mark.file]).isFile())
        return {};
    return {files[mark.file], mark.line};
}

AsmLineInfo readAsmLineInfo(const QString& asmPath) {
    QFile file(asmPath);
    if (!file.open(QIODevice::ReadOnly))
        return AsmLineInfo({}, {});
    return AsmLineInfo(file.readAll(), QFileInfo(asmPath).absolutePath());
}

} // namespace modbuild
