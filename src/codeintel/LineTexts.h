#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace codeintel {

class DocumentSync;

// The text of lines of files, as the user sees them: from the open window
// when there is one (unsaved changes included), else from the file, read
// once however many of its lines are asked for.
class LineTexts {
public:
    explicit LineTexts(const DocumentSync& sync) : sync(sync) {}
    QString line(const QString& path, int line);

private:
    const DocumentSync& sync;
    QHash<QString, QStringList> files;
};

} // namespace codeintel
