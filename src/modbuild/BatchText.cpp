#include "modbuild/BatchText.h"

#include "platform/Paths.h"

namespace modbuild {

ComposedBatch refuseBatch(const QString& message) {
    ComposedBatch batch;
    batch.refusal = message;
    return batch;
}

void BatchText::line(const QString& lineText) {
    text += lineText + QStringLiteral("\r\n");
}

void BatchText::enterFolder(const QString& folder) {
    if (platform::hasDriveLetter(folder))
        line(folder.left(2));
    line(QStringLiteral("cd ") + folder);
}

ComposedBatch BatchText::finish(const QString& folder) const {
    ComposedBatch batch;
    batch.ready = true;
    batch.path = platform::joinPath(folder, QStringLiteral("twscom.bat"));
    batch.text = text;
    return batch;
}

} // namespace modbuild
