#pragma once

#include "editor/ColourScheme.h"

#include <QFont>
#include <QObject>

class srcText;

namespace editor {

class BraceMatching;
class CurrentLineBand;
class EditorZoom;
class LineNumberGutter;
class SchemeColours;
class TabStops;

// How a document window shows its editor.
struct ViewOptions {
    QFont font; // at no zoom
    bool lineNumbers = true;
    bool currentLine = true;
    bool braceMatching = true;
    ColourScheme scheme = ColourScheme::light();
};

// The parts beside an editor's box: line numbers, the current line's band,
// brace matching, the colour scheme, zoom, tab stops and Home to the text.
// None of them changes the document: its formats, undo steps and modified
// state stay as the editor keeps them.
class EditorView : public QObject {
public:
    explicit EditorView(srcText& code);

    void apply(const ViewOptions& options);
    // After the program-wide tab width changed.
    void applyTabWidth();

    EditorZoom& zoom() const { return *zoomPart; }
    LineNumberGutter& lineNumbers() const { return *gutter; }
    BraceMatching& braces() const { return *bracePart; }

    // The view of an editor, if it has one.
    static EditorView* of(const srcText& code);

private:
    LineNumberGutter* gutter;
    CurrentLineBand* band;
    BraceMatching* bracePart;
    SchemeColours* scheme;
    EditorZoom* zoomPart;
    TabStops* tabStops;
};

} // namespace editor
