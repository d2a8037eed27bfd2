#include "modbuild/BatchText.h"

#include "platform/Paths.h"

namespace modbuild {

ComposedBatch refuseBatch(const QString& message) {
    ComposedBatch batch;
    batch.refusal = message;
    return batch;
}

QString batchArgument(const QString& path) {
    qsizetype start = 0;
    qsizetype end = path.size();
    while (start < end && path[start] == ' ')
        ++start;
    while (end > start && path[end - 1] == ' ')
        --end;
    QString core = path.mid(start, end - start);
    if (!core.contains(' ') && !core.contains('\t') && !core.contains('"'))
        return path;
    core.replace('"', QLatin1String("\"\""));
    return path.left(start) + '"' + core + '"' + path.mid(end);
}

QString toolArgument(const QString& path) {
    const QString typed = path.trimmed();
    if (typed.size() >= 2 && typed.startsWith('"') && typed.endsWith('"'))
        return path;
    return batchArgument(path);
}

void BatchText::line(const QString& lineText) {
    text += lineText + QStringLiteral("\r\n");
}

void BatchText::enterFolder(const QString& folder) {
    if (platform::hasDriveLetter(folder))
        line(folder.left(2));
    line(QStringLiteral("cd ") + batchArgument(folder));
}

ComposedBatch BatchText::finish(const QString& folder) const {
    ComposedBatch batch;
    batch.ready = true;
    batch.path = platform::joinPath(folder, QStringLiteral("twscom.bat"));
    batch.text = text;
    return batch;
}

} // namespace modbuild
