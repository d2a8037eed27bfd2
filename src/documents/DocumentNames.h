#pragma once

#include <QString>

namespace documents {

QString untitledCaption(int number);
// Captions of untitled windows begin with "Source" (so does any path that
// happens to begin with it, which is then saved through the dialog too).
bool isUntitledCaption(const QString& caption);
// Names the highlighter re-colours after a save: ".c" and ".h", exactly.
bool isHighlightedCName(const QString& path);
QString loadingCaption(const QString& path);
// The file a caption names, also while the window's text is being loaded
// or coloured, and while it differs from its file.
QString captionPath(const QString& caption);
// The caption with the mark of a text that differs from its file ("*" in
// front), or without it.
QString markedCaption(const QString& caption, bool modified);

} // namespace documents
