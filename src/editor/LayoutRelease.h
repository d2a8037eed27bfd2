#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;
class QTextLayout;

namespace editor {

// Qt keeps a block's layout (its lines and glyph places, some 400 bytes) from
// the first time the block is drawn or measured until the block goes, so a
// scroll through a large document would keep one for every line, and a new
// font gives every block one at once. This drops the layouts of the blocks
// far from the view, from the event loop, once the view has moved far or a
// while after it moved or the text changed. What is drawn stays the same: a
// block is laid out again when it is drawn or measured next.
class LayoutRelease : public QObject {
public:
    explicit LayoutRelease(QPlainTextEdit& view);

    // Blocks kept either side of the view.
    static const int margin = 256;
    // How far the view may move before the layouts it left are dropped.
    static const int travel = 2048;
    // Documents this small keep every layout: at most a megabyte or two.
    static const int smallDocument = 4096;

    // How many blocks of the document have a layout now; whether one has.
    static int laidOutBlocks(const QTextDocument& document);
    static bool hasLayout(const QTextBlock& block);
    // Each block with a layout: its document position and length, and the
    // layout, which the visit may change but not drop.
    static void forEachLayout(const QTextDocument& document,
                              const std::function<void(int, int, QTextLayout&)>& visit);
    // Drops now the layouts outside the view and its margin.
    void releaseNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Range {
        int first, last;
    };
    Range kept() const; // the blocks in view and their margin
    void viewPainted();
    void changed();
    void releaseMore(); // a slice; further slices follow from the event loop

    QPlainTextEdit& view;
    QTimer idle;                      // a while after the view moved or the text changed
    QTimer slice;                     // the next slice of a release under way
    int seenFirst = 0, seenLast = -1; // blocks drawn since the last release
    int lastTop = -1;
    // Where a release under way goes on; changes of the text start it again.
    bool releasing = false;
    int node = 0;
    int number = 0;
    qint64 freed = 0;
};

} // namespace editor
