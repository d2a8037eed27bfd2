/*
 * Creates the display helpers around one editor's box and hands them their settings. The
 * constructor must run before the options are applied, because that step uses the parts it made;
 * the view itself is a child of the editor and is found again by its object name.
 */
#include "editor/EditorView.h"

#include "editor/BraceMatching.h"
#include "editor/CurrentLineBand.h"
#include "editor/EditorZoom.h"
#include "editor/LineNumberGutter.h"
#include "editor/RichTextBox.h"
#include "editor/SchemeColours.h"
#include "editor/SmartHome.h"
#include "editor/TabStops.h"
#include "editor/srcText.h"

namespace editor {

EditorView::EditorView(srcText& code) : QObject(&code) {
    setObjectName(QStringLiteral("editorView"));
    RichTextBox& box = *code.RTFBox();
    gutter = new LineNumberGutter(box);
    band = new CurrentLineBand(box);
    const srcText* editor = &code;
    // The mode is read whenever the rules are asked for, so a later change of mode needs no call
    // here.
    bracePart = new BraceMatching(
        box, [editor] { return BraceRules::forMode(languageMode(editor->Mode())); });
    scheme = new SchemeColours(box);
    zoomPart = new EditorZoom(box);
    tabStops = new TabStops(box);
    new SmartHome(box);
}

void EditorView::apply(const ViewOptions& options) {
    scheme->setScheme(options.scheme);
    const ColourScheme& colours = options.scheme;
    gutter->setColours(colours.gutterBackground, colours.gutterText, colours.gutterCurrentText);
    gutter->setShown(options.lineNumbers);
    band->setColour(colours.currentLine);
    band->setShown(options.currentLine);
    bracePart->setColours(colours.brace, colours.unmatchedBrace, colours.braceText);
    bracePart->setShown(options.braceMatching);
    zoomPart->setBaseFont(options.font);
    // Comes after the font, since tab stops follow the font the view shows.
    tabStops->apply();
}

void EditorView::applyTabWidth() {
    tabStops->apply();
}

// Looks among direct children only and gives null when there is no view, so callers must test the
// result.
EditorView* EditorView::of(const srcText& code) {
    return code.findChild<EditorView*>(QStringLiteral("editorView"), Qt::FindDirectChildrenOnly);
}

} // namespace editor
