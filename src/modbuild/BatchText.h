#pragma once

#include <QString>

namespace modbuild {

// What a build command hands to the build run, or why it cannot build.
struct ComposedBatch {
    bool ready = false;
    QString path;
    QString text;
    QString refusal; // the message to show when not ready
};

ComposedBatch refuseBatch(const QString& message);

// A batch text with CR LF after every line.
class BatchText {
public:
    void line(const QString& text);
    // The drive switch (only for a folder with a drive letter) and the cd.
    void enterFolder(const QString& folder);
    ComposedBatch finish(const QString& folder) const;

private:
    QString text;
};

} // namespace modbuild
