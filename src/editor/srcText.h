#pragma once

#include "editor/CColouring.h"
#include "editor/KeywordList.h"
#include "editor/LanguageModes.h"
#include "editor/LineColouring.h"
#include "editor/PropertyBag.h"
#include "editor/ScratchBox.h"
#include "editor/SlicedWork.h"

#include <QFrame>
#include <QScopedValueRollback>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPagedPaintDevice;

namespace editor {
class LineStates;
class RichTextBox;
} // namespace editor

// The source editor control: a rich-text box with language modes that colour
// the text, editing assistance, files, marks and the events a host form uses.
//
// Long work (colouring a whole document, a large paste, a block command over
// many lines) runs in slices from a timer: the window paints and a Cancel is
// handled between them, and short work is done before the call returns.
// While such a pass runs the text is read-only and the control's own edits
// do nothing; closing the control simply ends it.
class srcText : public QFrame {
    Q_OBJECT
public:
    explicit srcText(QWidget* parent = nullptr);
    ~srcText() override;

    void ColourDocument(int nType);
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();
    void Clear();
    void Append();
    int Find(const QString& bstrString, int vStart = 0, int vEnd = -1);
    void UpTo(const QString& bstrCharacterSet, bool vForward = true, bool vNegate = false);
    void Span(const QString& bstrCharacterSet, bool vForward = true, bool vNegate = false);
    // Prints the selection, or the whole text when nothing is selected, in
    // its colours.
    bool SelPrint(QPagedPaintDevice* printer);
    void Refresh();
    bool SaveFile(const QString& strFileName, int FileType, bool bIgnoreSave = false);
    bool LoadFile(const QString& strFileName, int FileType);
    bool SaveFile(const QString& path, editor::FileType type, bool bIgnoreSave = false) {
        return SaveFile(path, editor::fileTypeNumber(type), bIgnoreSave);
    }
    bool LoadFile(const QString& path, editor::FileType type) {
        return LoadFile(path, editor::fileTypeNumber(type));
    }
    // Why the last LoadFile or SaveFile failed.
    QString LastFileError() const;
    void LoadTemplate(const QString& strFileName);
    void InsertCode(QString strCode, bool bReplaceSelection = true, bool bIndent = true);
    bool CancelColour() const { return m_CancelColour; }
    void setCancelColour(bool New_CancelColour) { m_CancelColour = New_CancelColour; }
    bool Saved() const { return m_Saved; }
    void setSaved(bool New_Saved) { m_Saved = New_Saved; }
    bool Modified() const { return m_Modified; }
    void setModified(bool New_Modified) { m_Modified = New_Modified; }
    bool CanPaste() const;
    bool CanCopy() const;
    bool AutoIndent() const { return m_AutoIndent; }
    void setAutoIndent(bool New_AutoIndent) { m_AutoIndent = New_AutoIndent; }
    bool Enabled() const;
    void setBoxEnabled(bool New_Enabled);
    bool Locked() const;
    void setLocked(bool New_Locked);
    QString Text() const;
    void setText(const QString& New_Text);
    bool TabStop() const;
    void setTabStop(bool New_TabStop);
    int SelLength() const;
    void setSelLength(int New_SelLength);
    int SelStart() const;
    void setSelStart(int New_SelStart);
    void setSelText(const QString& New_SelText);
    QString SelText() const;
    WId hWnd() const;
    QString TextRTF() const;
    void setTextRTF(const QString& New_TextRTF);
    QString SelRTF() const;
    void setSelRTF(const QString& New_SelRTF);
    QFont Font() const;
    void setBoxFont(const QFont& New_Font);
    QString FileName() const { return m_FileName; }
    void setFileName(const QString& New_FileName) { m_FileName = New_FileName; }
    QString FileTitle() const;
    int IndentValue() const { return m_IndentValue; }
    void setIndentValue(int New_IndentValue) { m_IndentValue = qint16(New_IndentValue); }
    int Mode() const { return editor::modeNumber(m_Mode); }
    void setMode(int New_Mode);
    void setMode(editor::LanguageMode mode) { setMode(editor::modeNumber(mode)); }
    int LineCount() const;
    int GetFirstLineVisible() const;
    int CurrentColumn() const;
    int CurrentLine() const;
    bool Border() const;
    void setBorder(bool New_Border);
    qint64 Colour_Comment() const { return m_Colour_Comment; }
    void setColour_Comment(qint64 New_Colour) { m_Colour_Comment = New_Colour; }
    qint64 Colour_Keyword() const { return m_Colour_Keyword; }
    void setColour_Keyword(qint64 New_Colour) { m_Colour_Keyword = New_Colour; }
    qint64 Colour_Text() const { return m_Colour_Text; }
    void setColour_Text(qint64 New_Colour) { m_Colour_Text = New_Colour; }
    QString Version() const { return QStringLiteral("0.50"); }
    void SaveCursorPos();
    void RestoreCursorPos();
    void CommentBlock();
    void UncommentBlock();
    void Indent();
    void Outdent();
    void InsertBlock(const QString& strString);
    static QString GetIndent(const QString& strLine);
    qint64 FontBackColour() const;
    void setFontBackColour(qint64 oColor);
    void SetViewMode(int eViewMode);
    int GetLineFromChar(int lChar) const;
    void GetPosFromChar(int lIndex, int& xPixels, int& yPixels) const;
    int CharFromPos(int xPixels, int yPixels) const;
    void Mark();
    void ClearMarks();
    void SetSelection(int lStart, int lEnd);
    void SetTempSelection(int lStart, int lEnd);
    int CharacterCount() const;
    int TempCharacterCount() const;
    void Redo();
    void Undo();
    editor::RichTextBox* RTFBox() const { return rtfMain; }

    bool IgnoreVBHeader() const { return m_IgnoreVBHeader; }
    void setIgnoreVBHeader(bool New_IgnoreVBHeader) { m_IgnoreVBHeader = New_IgnoreVBHeader; }

    // Stored properties of the host form.
    void InitProperties();
    void ReadProperties(const editor::PropertyBag& PropBag);
    void WriteProperties(editor::PropertyBag& PropBag) const;
    // Assignment of a property by its name, as a host script does it.
    editor::PropertyError assignProperty(const QString& name, const QVariant& value);

    // Where ReadKeywordFile looks; the program folder unless set (tests).
    void setKeywordFolder(const QString& folder) { keywordFolder = folder; }
    // Why a keyword file of the mode was not used (too large), or empty.
    QString KeywordFileRefusal() const { return keywordRefusal; }

    // A whole-document colouring, a paste or a block command is still under
    // way (LoadFile raises FileLoaded when its pass ends, PassEnded follows
    // the last pass).
    bool PassRunning() const { return pass.running(); }

    // Puts `with` in place of each range of document positions (in order,
    // none overlapping) as one undo step; the caret stays on the text it was
    // on. In a mode that colours, the result then has the colours a whole
    // pass gives it (the changed lines are coloured, and the lines after
    // them whose state changes), the colours joining the step, in a pass
    // when there is much to colour; in the others each replacement takes the
    // format of the text it replaces. False, and nothing changed, while a
    // pass runs or the text is locked.
    bool ReplaceRanges(const std::vector<std::pair<int, int>>& ranges, const QString& with);

    // Gives the text the colours its RTF gets from `part`, in a pass: `part`
    // has the RTF of a stretch of whole lines at a time, in order, and
    // answers it re-coloured (the same text), or none to leave the colours
    // as they are. The text, the caret, the view and the saved state stay.
    // `ended` runs when the pass is over, or when a load drops it.
    using RtfPart = std::function<std::optional<QString>(const QString& rtf)>;
    void RecolourThroughRtf(RtfPart part, std::function<void()> ended);
    // The characters of text in a stretch, about.
    static const qsizetype recolourPartSize = 64 * 1024;

    bool bBusy = false;
    int ViewMode = 0;

signals:
    void Change();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void SelChange();
    void HScroll();
    void VScroll();
    void ProgressStart();
    void ProgressChange(int PercentComplete);
    void ProgressComplete();
    void FileLoaded(const QString& strFileName);
    // The passes are over (a load and what its handlers started after it):
    // the text can be edited again.
    void PassEnded();
    // A property changed (a window saving the editor's properties stores it).
    void PropertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The box's events.
    void rtfMain_Change();
    void rtfMain_SelChange();
    void rtfMain_KeyDown(int& KeyCode, int& Shift);
    void rtfMain_KeyPress(int& KeyAscii);
    void rtfMain_KeyUp(int& KeyCode, int& Shift);
    void tmrUpdate_Timer();

    void BeginUpdate();
    void EndUpdate();
    // BeginUpdate while it lives; EndUpdate after.
    class UpdateLock {
    public:
        explicit UpdateLock(srcText& control) : control(control) { control.BeginUpdate(); }
        ~UpdateLock() { control.EndUpdate(); }
        UpdateLock(const UpdateLock&) = delete;
        UpdateLock& operator=(const UpdateLock&) = delete;

    private:
        srcText& control;
    };
    // The hourglass while it lives.
    class BusyCursor {
    public:
        BusyCursor();
        ~BusyCursor();
        BusyCursor(const BusyCursor&) = delete;
        BusyCursor& operator=(const BusyCursor&) = delete;
    };
    // What a running pass holds: the text read-only for the user and the
    // colouring flag, so that the caret's moves re-colour nothing.
    struct PassState {
        explicit PassState(srcText& control);
        ~PassState();
        PassState(const PassState&) = delete;
        PassState& operator=(const PassState&) = delete;

        srcText& control;
        QScopedValueRollback<bool> colouring;
    };

    editor::KeywordList ReadKeywordFile(const QString& name);
    bool loadIntoBox(const QString& path, int fileType);
    qint64 TranslateColour(qint64 colour) const;

    // Passes: the steps run in slices; the pass holds the text read-only and
    // the control's colouring flag until its last step.
    using Step = editor::SlicedWork::Step;
    // `afterwards` runs once the pass has let go of the text; `work` is the
    // size of the text it handles.
    void startPass(std::vector<Step> steps, qint64 work, std::function<void()> afterwards = {});
    void abandonPass();
    // A text replaced as a whole replaces the text the pass leaves, with its
    // FileLoaded and PassEnded before.
    void finishPass();
    std::vector<Step> colourDocumentSteps(int nType);
    std::vector<Step> loadSteps(bool colour);
    Step finishColourDocument();
    // Gives rtfMain, from a document position on, the formats of rtfTemp.
    bool applyTempBox(editor::SliceClock& clock);
    static void runToEnd(const Step& step);

    // Colouring.
    Step ColourTempBox(bool bWhole);
    void PrepareTempBox();
    // The HTML engine cannot pause: it runs in one step, asked only for Cancel.
    Step ColorizeWordsHTML();
    void endEngine();
    void learnLineStates();
    // Edited lines: coloured as a whole pass would colour them, with the
    // lines after them whose state changes. keepCaretLine leaves the caret's
    // line for when the caret leaves it, unless it changes the next line;
    // caretLineAlone colours only an edit of the caret's line that changes no
    // other line (and leaves any other for later).
    void recolourEdited(bool keepCaretLine, bool caretLineAlone = false);
    editor::LineState stateOfLine(int line);
    bool needsWholeRecolouring(int firstLine, int lastLine);
    void trustUndoneColours();
    // Colours the listed lines (ascending) as a whole pass would, with the
    // lines after them whose state changes, in a pass.
    struct LineShifts;
    void replaceInDocument(const std::vector<std::pair<int, int>>& ranges, const QString& text,
                           bool breaks);
    struct LineRecolouring;
    void recolourLines(std::vector<int> lines, std::vector<int> positions);
    void listLines(LineRecolouring& job);
    bool recolourMore(LineRecolouring& job, editor::SliceClock& clock);
    void gatherLines(LineRecolouring& job);
    void prepareApply(const LineRecolouring& job);
    void linesColoured(LineRecolouring& job);
    // Colours the text of whole lines from a CR LF position, begun in a state.
    void colourLines(int from, const QString& text, editor::LineState state);
    static void nearTheCaret(const editor::RichTextBox& box, int caret, int* start, int* end);
    void UpdateTypingContext();
    editor::TypingContext contextAt(int position);

    // HTML typing aids.
    void UpdateHtmlTypingContext();
    bool htmlKeyDown(int keyCode, int shift); // true: the key must not reach the box
    void htmlKeyUp(int keyCode);
    void clearHtmlKeyFlag(int keyCode);
    // The text between two positions (CR LF breaks), and the nearest sign
    // within the aids' reach; -1 when none is.
    QString htmlTextBetween(int from, int to) const;
    int htmlFindForward(QChar c, int from) const;
    int htmlFindBackward(QChar c, int before) const;
    void ColourTagAttributes(int a, int b);
    void colourTypedTag(int from, int to);
    void recolourAroundDeletedBracket();

    // Editing assistance.
    void RemoveBlock(const QString& prefix);
    int FindPrefix(int start, const QString& prefix, const QString& text = QString()) const;
    void ExtendSelectionToLineStart();
    void toggleLineComments();
    QString GetCurrentLine(editor::RichTextBox& box) const;
    QString GetCurrentLineAndStart(editor::RichTextBox& box, int& lineStart) const;
    bool handleEditingKey(int keyCode, int shift);
    void autoIndentEnter();
    bool backspaceOverIndent();
    void trackDelimiterKeyDown(int keyCode, int shift);
    void clearKeyFlags();
    QString indentStep() const;
    bool isCLike() const { return editor::isCLike(m_Mode); }
    bool isCommentMarkerMode() const { return editor::usesCommentMarker(m_Mode); }
    struct Edit;
    // Steps that read [from, to) with its formats into the edit's text, and
    // that replace the edit's range by its text.
    std::vector<Step> readSteps(const std::shared_ptr<Edit>& edit, int from, int to);
    std::vector<Step> insertionSteps(const std::shared_ptr<Edit>& edit);
    static void addSteps(std::vector<Step>& steps, std::vector<Step> more);
    editor::FormattedText selectedLines(int from, int to) const;

    editor::RichTextBox* rtfMain;
    editor::ScratchBox rtfTemp;
    editor::LineStates* lineStates;
    QTimer tmrUpdate;
    QString keywordFolder;

    editor::LanguageMode m_Mode = editor::LanguageMode::PlainText;
    QString sCommentMarker;
    editor::KeywordList sBlackWords;
    editor::KeywordList sBlueWords;
    QString keywordRefusal;
    // The mode's engine, which colours line by line, and the states a whole
    // pass met (one per line).
    std::unique_ptr<editor::LineEngine> lineEngine;
    std::vector<editor::LineState> passStates;
    qint64 m_Colour_Comment = 0x8000;
    qint64 m_Colour_Keyword = 0x7F0000;
    qint64 m_Colour_Text = 0;
    bool m_CancelColour = false;
    bool m_Saved = false;
    bool m_Modified = false;
    qint16 m_IndentValue = 4;
    bool m_AutoIndent = true;
    bool m_IgnoreVBHeader = true;
    QString m_FileName;
    int lSavedStart = 0;
    int lSavedLength = 0;
    bool bUpdateLocked = false;
    bool hostLocked = false;
    bool bColouring = false;
    int lLastPos = 0;
    int lLastLine = 0;
    editor::ScanProgress scan; // lScanPos, lScanLength
    bool bLineMode = false;
    editor::TypingContext iContext = editor::TypingContext::InsideTag;
    // Key flags carried from key down to key up.
    bool bKeyChangedText = false;
    bool bUndoKey = false; // an undo or redo is under way
    bool bDeleteKey = false;
    bool bDelimChanged = false;
    bool bInQuote = false;
    bool bGtTyped = false;
    bool bLtTyped = false;
    bool bBracketDeleted = false;

    // While an engine runs.
    std::optional<BusyCursor> hourglass;
    // The running pass's engine and where its colours have got to.
    Step scanStep;
    int applyTempAt = 0;
    int applyDocAt = 0;
    std::vector<int> applyCuts; // where continuing blocks start
    size_t nextCut = 0;
    std::unique_ptr<PassState> passState;
    // Told when a load drops the running pass.
    std::function<void()> passDropped;
    // Last: ends first, so no step runs on a control being destroyed.
    editor::SlicedWork pass;
};
