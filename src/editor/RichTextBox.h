#pragma once

#include "editor/FormattedText.h"
#include "editor/RtfCodec.h"
#include "editor/SelectionLayers.h"
#include "editor/SourceLines.h"
#include "platform/TextFile.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <optional>
#include <vector>

class QPagedPaintDevice;

namespace editor {

class SliceClock;

// The rich-text box under the editor: a text view over a QTextDocument with
// coloured text, RTF in and out, positions, lines and searches as the editor
// uses them. Every position counts a line break as the two characters CR LF;
// lines are the document's paragraphs.
// Colours are Windows colour values (red in the lowest byte), -1 automatic.
class RichTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    enum class WrapMode { None, WindowEdge, FixedWidth };

    explicit RichTextBox(QWidget* parent = nullptr);

    // Whole text with CR LF breaks (a load still going in counts whole, as
    // in content); setting replaces content and formats.
    QString text() const;
    void setText(const QString& text);
    // The text with "\n" breaks, as it is saved.
    QString plainText() const;
    // The same between two document positions, and with its formats (a line
    // break in the format of the text before it).
    QString documentText(int docFrom, int docTo) const;
    FormattedText formattedText(int docFrom, int docTo) const;
    // Reads the formats of a range line by line, so that a large range can
    // be read by parts.
    class FormatReader {
    public:
        FormatReader(const RichTextBox& box, int docFrom, int docTo);
        bool readMore(SliceClock& clock); // true when all is read
        FormattedText take() { return std::move(read); }

    private:
        const RichTextBox& box;
        QTextBlock block;
        int blockStart;
        int from, to;
        rtf::Format before; // what a line break takes
        QHash<int, rtf::Format> known;
        FormattedText read;
    };
    rtf::Document content() const;
    QString textRTF() const;
    void setTextRTF(const QString& rtfText);
    int textLength() const; // in characters, each line break counting two

    int selStart() const;
    int selLength() const;
    // Both answer false (and change nothing) for a negative or out-of-range value.
    bool setSelStart(int start);
    bool setSelLength(int length);
    // From start to end; end -1 (or past the end) selects to the end.
    void setSelection(int start, int end);
    QString selText() const;
    // The text (lines ended by CR LF) and the RTF of document positions.
    QString textOf(int docFrom, int docTo) const;
    QString rtfOf(int docFrom, int docTo) const;
    // Replaces the selection in the typing format; the caret ends after it.
    void setSelText(const QString& text);
    rtf::Document selDocument() const;
    QString selRTF() const;
    void setSelRTF(const QString& rtfText);
    // Replaces the selection by formatted text, caret after it. A replacement
    // that keeps the text (colours, letter case) joins the previous undo step.
    void replaceSelection(const rtf::Document& content);

    // A large replacement of the selection goes in by parts, so that the
    // window can paint between them: beginInsertion takes the content,
    // insertMore puts in what the slice allows (the first part removes the
    // selection) and answers true when all is in. The whole replacement is one
    // undo step, and it is reported as one edit at its end, caret after it.
    // The owner lets nothing else edit the text meanwhile.
    void beginInsertion(FormattedText content);
    void beginInsertion(const rtf::Document& content);
    bool insertMore(SliceClock& clock);
    bool inserting() const { return insertion.has_value(); }
    // What is still to go in ("\n" breaks).
    QString insertionText() const;
    qsizetype insertionLeft() const;
    // Where in it a load's "\n" only continues a long line (see SourceLines).
    QVector<qsizetype> insertionContinuations() const;
    // Gives what is still to go in these formats, which must cover it
    // exactly; false (and nothing changed) when they do not.
    bool formatInsertion(const FormatRuns& runs);

    qint64 selColor() const;
    void setSelColor(qint64 colour); // on an empty selection: the typing colour
    qint64 selBackColor() const;
    void setSelBackColor(qint64 colour);
    void setSelFont(const QString& family, double pointSize);
    // The text's font, which its RTF and its prints carry; the view may show
    // it larger or smaller (setFont: a zoom).
    void setBoxFont(const QFont& font);
    QFont boxFont() const { return textFont; }

    qint64 backColor() const;
    void setBackColor(qint64 colour);
    bool tabStop() const { return tabStopOn; }
    void setTabStop(bool on);

    int lineFromChar(int position) const;
    int lineIndex(int line) const;      // -1: the caret's line; -1 when no such line
    int lineLength(int position) const; // of the line holding the position
    int lineCount() const;
    // A line's whole text (without its break), the number of the block it
    // begins in, and the line a block belongs to.
    QString lineTextOf(int line) const;
    int firstBlockOf(int line) const;
    int lineOfBlockNumber(int blockNumber) const { return lineOfBlock(blockNumber); }
    int firstVisibleLine() const;
    QPoint posFromChar(int position) const;
    int charFromPos(const QPoint& point) const;
    QChar charAt(int position) const; // null outside the text; CR and LF of breaks
    // Last occurrence ending at or before end / first starting at or after
    // from, of a text without line breaks; -1 when none.
    int findBackward(const QString& needle, int end) const;
    int findForward(const QString& needle, int from) const;

    // Selects the match; -1 when not found. Reads only the lines up to the
    // match.
    int findText(const QString& what, int start, int end);
    void upTo(const QString& characterSet, bool forward, bool negate);
    void span(const QString& characterSet, bool forward, bool negate);
    bool selPrint(QPagedPaintDevice* printer) const;

    void setTargetDevice(WrapMode mode, int widthPixels = 0);
    // Room left of the text for what is drawn beside it (line numbers).
    void setLeftMargin(int pixels);
    void setRedraw(bool on);
    void setUpdateLocked(bool locked);

    bool loadFile(const QString& path, int fileType);
    // The same, but a plain file's text goes in through insertMore, by
    // parts, so that the owner may give it formats first; saving meanwhile
    // writes it whole.
    bool beginLoad(const QString& path, int fileType);
    bool saveFile(const QString& path, int fileType);
    QString fileName() const { return loadedPath; }
    // The text as a plain-text save writes it: each line with the break it
    // was read with, new lines with the break of the line they came from.
    QString sourceText() const;
    // False when the file was read in the 8-bit code page and the text now
    // holds a character that has no byte there; saveAsUtf8 lets the next
    // plain-text save write UTF-8 instead.
    bool savesInItsEncoding() const;
    void saveAsUtf8();
    // The encoding a plain-text save writes.
    platform::SourceFormat::Encoding fileEncoding() const { return sourceFormat.encoding; }
    // Why the last loadFile or saveFile failed.
    QString lastFileError() const { return fileError; }

    // The next typed character begins an undo step of its own instead of
    // joining the run typed before (a save comes between them).
    void endTypingStep() { typingGroup = false; }

    // Several programmatic edits as one undo step while it lives (nesting
    // allowed).
    class EditStep {
    public:
        explicit EditStep(RichTextBox& box);
        ~EditStep();
        EditStep(const EditStep&) = delete;
        EditStep& operator=(const EditStep&) = delete;

    private:
        RichTextBox& box;
    };

    // Colouring in place while it lives: recolour gives a range of document
    // positions a format where it has another. The changes join the undo
    // step before them (they keep none when there is none) and report no
    // change; changed() tells whether anything did.
    class ColourStep {
    public:
        explicit ColourStep(RichTextBox& box);
        ~ColourStep();
        ColourStep(const ColourStep&) = delete;
        ColourStep& operator=(const ColourStep&) = delete;

        void recolour(int docFrom, int docTo, const rtf::Format& format);
        // Replaces one character by another of the same place (a spelling).
        void respell(int docPos, QChar c, const rtf::Format& format);
        bool changed() const { return anyChange; }

    private:
        void apply(int docFrom, int docTo, const rtf::Format& format);

        RichTextBox& box;
        // Its own changes: reported by no one, and what it knows of the
        // line's formats stays right.
        QScopedValueRollback<bool> quiet, formatting, ownColouring;
        QTextCursor cursor;
        QHash<int, rtf::Format> formatsByIndex;
        bool hadUndo;
        bool anyChange = false;
    };

    // The marks over the text (current line, braces, diagnostics...), which
    // leave the document alone.
    SelectionLayers& selectionLayers() { return layers; }

    // Positions between the CR LF count and the document's.
    int toDocPos(int position) const;
    int fromDocPos(int docPos) const;
    // The positions at which blocks continuing a long line start.
    std::vector<int> continuationStarts() const;

signals:
    // The text changed at document positions (not the box's own colouring).
    void textEdited(int position, int removed, int added);
    void Change();
    void SelChange();
    void KeyDown(int& keyCode, int& shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int& shift);
    void VScroll();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // What is still to go in of a replacement or of a loaded file's text:
    // the text from `offset` on, in the formats of the runs from `run` on.
    struct Insertion {
        QString text;
        FormatRuns runs;
        qsizetype offset = 0;
        int run = 0;
        qsizetype runLeft = 0; // of the current run
        int from = 0;          // document position where it began
        int position = 0;      // document position of the next part
        int toRemove = -1;     // of the selection, once the first part began
        bool started = false;
        bool keepsUndo = true; // false for a load: no undo step at all
    };

    void beginEditStep();
    void endEditStep();
    bool readIntoDocument(const QString& path, int fileType);
    void reportLoaded(const QString& path);
    // Takes a source file's lines, which go in through insertMore.
    void fillDocument(SourceLines lines);
    rtf::Document pendingLoad() const;
    void dropInsertion();
    void finishInsertion();
    void onContentsChange(int position, int removed, int added);
    void notifySelection();
    void replaceSelectionNow(const rtf::Document& replacement);
    void applyUpdates();
    void applyWrapWidth();
    rtf::Document range(int from, int to) const;
    QString rawText(int from, int to) const; // document positions, "\n" breaks
    void setCursorRange(int anchor, int position);
    // Runs a programmatic edit and then reports it: the change, then the
    // selection change.
    template <typename Edit> void reportedEdit(Edit edit);

    // Blocks that continue a very long line (see SourceLines), by number;
    // looked for only while the document may hold any.
    const std::vector<int>& continuedBlocks() const;
    int continuedUpTo(int blockNumber) const;      // those numbered blockNumber or lower
    int blockStart(const QTextBlock& block) const; // its CR LF position
    int lineOfBlock(int blockNumber) const;
    QTextBlock lineStartBlock(QTextBlock block) const;
    QTextBlock lineEndBlock(QTextBlock block) const;
    QString lineText(const QTextBlock& first) const; // the whole line from its first block
    // Blocks made by an edit between two document positions start lines of
    // their own: a break typed inside a long line is a real one.
    void startLinesBetween(QTextCursor& cursor, int from, int to);
    // Moves the caret over a continuing block's separator before a key that
    // would otherwise act on the separator itself.
    void stepOverContinuation(QKeyEvent* event);

    mutable std::vector<int> continued;
    mutable bool continuedKnown = true;
    mutable int knownBlockCount = 1;
    bool mayContinue = false; // the document was loaded with a long line
    QString fileError;
    bool tabStopOn = false;
    bool inKey = false;
    bool inEdit = false;
    int editDepth = 0;
    QTextCursor stepCursor;
    bool pendingChange = false;
    // The box's own edits: reported once when they end, not by the document.
    bool quiet = false;
    // Only formats change (the box's own colouring): no textEdited.
    bool formatting = false;
    std::optional<Insertion> insertion;
    // A load's lines while they go in; the marks of blocks below
    // marksApplied are on the document.
    std::optional<SourceLines> loading;
    int marksApplied = 0;
    // The formats a line had before colouring changed it, read once per line
    // however many stretches of it are coloured; right from `validFrom` on.
    // Any change but a ColourStep's makes it unknown.
    struct LineFormats {
        struct Piece {
            int from, to;
            rtf::Format format;
        };
        int line = -1;
        int textStart = 0, textEnd = 0; // document positions; the break follows
        int validFrom = 0;
        QVector<Piece> pieces;
    };
    void readLineFormats(int docPos, QHash<int, rtf::Format>& known);
    LineFormats lineFormats;
    bool colouringOwnLine = false;
    bool typingGroup = false;
    int typingEnd = -1;
    int lastStart = 0;
    int lastLength = 0;
    bool redrawOn = true;
    bool updateLocked = false;
    WrapMode wrapMode = WrapMode::None;
    int wrapWidth = 0;
    int leftMargin = 0;
    QString loadedPath;
    QFont textFont{document()->defaultFont()};
    platform::SourceFormat sourceFormat;
    SelectionLayers layers{*this};
};

// Windows colour values and Qt colours.
QColor colorFromWindows(qint64 colour);
qint64 windowsFromColor(const QColor& colour);

} // namespace editor
