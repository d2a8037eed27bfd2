#pragma once

#include "editor/BraceScan.h"

#include <QColor>
#include <QObject>
#include <functional>

class QTextBlock;

namespace editor {

class RichTextBox;

// With the caret beside a brace in code (the one after it first), the brace
// and its partner are marked, or the brace alone as unmatched when the text
// has no partner for it. The partner is looked for in a bounded number of
// lines each way, so a caret move costs little in any file; a brace whose
// partner would lie further is left unmarked. The marks are one of the box's
// layers and are set just before the view is drawn.
class BraceMatching : public QObject {
public:
    using RulesOf = std::function<BraceRules()>;
    BraceMatching(RichTextBox& box, RulesOf rules);

    void setColours(const QColor& matched, const QColor& unmatched, const QColor& text);
    void setShown(bool shown);

    static const int searchLines = 10000;

    // Document positions of the brace beside the caret and of its partner
    // (-1: unmatched); brace -1 when there is nothing to mark.
    struct Match {
        int brace = -1;
        int partner = -1;
    };
    Match find() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    bool startsInComment(const QTextBlock& block, const BraceRules& rules) const;
    int forward(const QTextBlock& block, const LineBraces& line, int from, const BraceRules& rules,
                bool* reachedEnd) const;
    int backward(const QTextBlock& block, const LineBraces& line, int from, const BraceRules& rules,
                 bool* reachedStart) const;

    RichTextBox& box;
    RulesOf rulesOf;
    QColor matched = QColor(0xB4, 0xDC, 0xFF);
    QColor unmatched = QColor(0xFF, 0xA0, 0xA0);
    QColor text; // invalid: the text keeps its colour
    bool isShown = true;
    bool stale = true;
};

} // namespace editor
