#pragma once

#include "editor/ColourScheme.h"

#include <QObject>
#include <QTextBlock>

namespace editor {

class RichTextBox;

// Shows the box in a colour scheme: the scheme's background and text, and,
// where the scheme shows the document's colours in others, the lines in view
// in those, through formats of the lines' layouts that are no part of the
// document. Its formats, its undo steps, its modified state, its RTF and its
// print keep the colours the colouring gave.
class SchemeColours : public QObject {
public:
    explicit SchemeColours(RichTextBox& box);

    void setScheme(const ColourScheme& scheme);
    const ColourScheme& scheme() const { return current; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLinesInView();
    void showBlock(const QTextBlock& block);
    void forgetShown();

    RichTextBox& box;
    ColourScheme current = ColourScheme::light();
};

} // namespace editor
