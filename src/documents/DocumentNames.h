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
// or coloured.
QString captionPath(const QString& caption);

} // namespace documents
