#include "editor/srcText.h"

#include "editor/LanguageModes.h"
#include "editor/LineStates.h"
#include "editor/RedoPlace.h"
#include "editor/RichTextBox.h"
#include "platform/FreedMemory.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QMimeData>
#include <QPrinter>
#include <QScopedValueRollback>
#include <functional>

using editor::LanguageMode;
using editor::PropertyBag;
using editor::PropertyError;
using editor::RichTextBox;
using editor::SliceClock;

namespace {

const qint64 markColour = 0x8080FF; // light red
const qint64 white = 0xFFFFFF;

} // namespace

srcText::srcText(QWidget* parent)
    : QFrame(parent), rtfMain(new RichTextBox(this)), lineStates(new editor::LineStates(*rtfMain)) {
    rtfMain->setObjectName(QStringLiteral("rtfMain"));
    // Found by their names, as the controls are.
    tmrUpdate.setParent(this);
    tmrUpdate.setObjectName(QStringLiteral("tmrUpdate"));
    pass.setParent(this);
    pass.setObjectName(QStringLiteral("pass"));
    tmrUpdate.setInterval(1000);
    connect(&tmrUpdate, &QTimer::timeout, this, &srcText::tmrUpdate_Timer);
    connect(rtfMain, &RichTextBox::Change, this, &srcText::rtfMain_Change);
    connect(rtfMain, &RichTextBox::SelChange, this, &srcText::rtfMain_SelChange);
    connect(rtfMain, &RichTextBox::KeyDown, this, &srcText::rtfMain_KeyDown);
    connect(rtfMain, &RichTextBox::KeyPress, this, &srcText::rtfMain_KeyPress);
    connect(rtfMain, &RichTextBox::KeyUp, this, &srcText::rtfMain_KeyUp);
    connect(rtfMain, &RichTextBox::VScroll, this, &srcText::VScroll);
    new editor::RedoPlace(*rtfMain);
    InitProperties();
}

srcText::~srcText() = default;

void srcText::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    rtfMain->setGeometry(contentsRect());
}

// --- stored properties ---

void srcText::InitProperties() {
    rtfMain->setTabStop(false);
    setLocked(false);
    rtfMain->setEnabled(true);
    rtfMain->setBackColor(editor::windowsFromColor(QApplication::palette().color(QPalette::Base)));
    setBoxFont(parentWidget() ? parentWidget()->font() : QApplication::font());
    setMode(LanguageMode::PlainText);
    setBorder(false);
}

void srcText::ReadProperties(const PropertyBag& bag) {
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    setText(bag.readProperty(QStringLiteral("Text"), QString()).toString());
    setTabStop(bag.readProperty(QStringLiteral("TabStop"), false).toBool());
    setLocked(bag.readProperty(QStringLiteral("Locked"), false).toBool());
    setBoxEnabled(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
    setBoxFont(bag.readProperty(QStringLiteral("Font"), ambient).value<QFont>());
    setMode(bag.readProperty(QStringLiteral("Mode"), 0).toInt());
    m_Colour_Comment = bag.readProperty(QStringLiteral("Colour_Comment"), 0x8000).toLongLong();
    m_Colour_Keyword = bag.readProperty(QStringLiteral("Colour_Keyword"), 0x7F0000).toLongLong();
    m_Colour_Text = bag.readProperty(QStringLiteral("Colour_Text"), 0).toLongLong();
    setBorder(bag.readProperty(QStringLiteral("Border"), false).toBool());
    m_AutoIndent = bag.readProperty(QStringLiteral("AutoIndent"), true).toBool();
    m_IndentValue = qint16(bag.readProperty(QStringLiteral("Indent"), 4).toInt());
    m_IgnoreVBHeader = bag.readProperty(QStringLiteral("IgnoreVBHeader"), true).toBool();
}

void srcText::WriteProperties(PropertyBag& bag) const {
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    bag.writeProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.writeProperty(QStringLiteral("Locked"), Locked(), false);
    bag.writeProperty(QStringLiteral("Text"), Text(), QString());
    bag.writeProperty(QStringLiteral("TabStop"), TabStop(), false);
    bag.writeProperty(QStringLiteral("Font"), Font(), ambient);
    bag.writeProperty(QStringLiteral("Mode"), Mode(), 0);
    bag.writeProperty(QStringLiteral("Colour_Comment"), m_Colour_Comment, qint64(0x8000));
    bag.writeProperty(QStringLiteral("Colour_Keyword"), m_Colour_Keyword, qint64(0x7F0000));
    bag.writeProperty(QStringLiteral("Colour_Text"), m_Colour_Text, qint64(0));
    bag.writeProperty(QStringLiteral("Border"), Border(), false);
    bag.writeProperty(QStringLiteral("AutoIndent"), m_AutoIndent, true);
    bag.writeProperty(QStringLiteral("Indent"), int(m_IndentValue), 4);
    bag.writeProperty(QStringLiteral("IgnoreVBHeader"), m_IgnoreVBHeader, true);
}

PropertyError srcText::assignProperty(const QString& name, const QVariant& value) {
    static const QStringList readOnly = {
        QStringLiteral("LineCount"),     QStringLiteral("GetFirstLineVisible"),
        QStringLiteral("CurrentColumn"), QStringLiteral("CurrentLine"),
        QStringLiteral("CanPaste"),      QStringLiteral("CanCopy"),
        QStringLiteral("hWnd"),          QStringLiteral("FileTitle"),
        QStringLiteral("Version"),       QStringLiteral("RTFBox")};
    if (readOnly.contains(name))
        return {PropertyError::NotSupportedAtRunTime};
    const QHash<QString, std::function<void()>> setters = {
        {QStringLiteral("CancelColour"), [&] { setCancelColour(value.toBool()); }},
        {QStringLiteral("Saved"), [&] { setSaved(value.toBool()); }},
        {QStringLiteral("Modified"), [&] { setModified(value.toBool()); }},
        {QStringLiteral("AutoIndent"), [&] { setAutoIndent(value.toBool()); }},
        {QStringLiteral("Enabled"), [&] { setBoxEnabled(value.toBool()); }},
        {QStringLiteral("Locked"), [&] { setLocked(value.toBool()); }},
        {QStringLiteral("Text"), [&] { setText(value.toString()); }},
        {QStringLiteral("TabStop"), [&] { setTabStop(value.toBool()); }},
        {QStringLiteral("SelLength"), [&] { setSelLength(value.toInt()); }},
        {QStringLiteral("SelStart"), [&] { setSelStart(value.toInt()); }},
        {QStringLiteral("SelText"), [&] { setSelText(value.toString()); }},
        {QStringLiteral("TextRTF"), [&] { setTextRTF(value.toString()); }},
        {QStringLiteral("SelRTF"), [&] { setSelRTF(value.toString()); }},
        {QStringLiteral("Font"), [&] { setBoxFont(value.value<QFont>()); }},
        {QStringLiteral("FileName"), [&] { setFileName(value.toString()); }},
        {QStringLiteral("IndentValue"), [&] { setIndentValue(value.toInt()); }},
        {QStringLiteral("Mode"), [&] { setMode(value.toInt()); }},
        {QStringLiteral("Border"), [&] { setBorder(value.toBool()); }},
        {QStringLiteral("Colour_Comment"), [&] { setColour_Comment(value.toLongLong()); }},
        {QStringLiteral("Colour_Keyword"), [&] { setColour_Keyword(value.toLongLong()); }},
        {QStringLiteral("Colour_Text"), [&] { setColour_Text(value.toLongLong()); }},
        {QStringLiteral("FontBackColour"), [&] { setFontBackColour(value.toLongLong()); }},
        {QStringLiteral("IgnoreVBHeader"), [&] { setIgnoreVBHeader(value.toBool()); }},
    };
    const auto setter = setters.constFind(name);
    if (setter == setters.constEnd())
        return {PropertyError::NotSupported};
    setter.value()();
    return {};
}

// --- clipboard and commands ---

void srcText::Cut() {
    if (!pass.running())
        rtfMain->cut();
}

void srcText::Copy() {
    rtfMain->copy();
}

void srcText::Paste() {
    if (pass.running())
        return;
    if (m_Mode == LanguageMode::RichText) {
        rtfMain->paste();
        return;
    }
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasText())
        InsertCode(data->text());
}

void srcText::SelectAll() {
    rtfMain->setSelection(0, CharacterCount());
}

void srcText::Clear() {
    finishPass();
    rtfMain->setText(QString());
    lineStates->clearEdited();
}

void srcText::Append() {
    QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    if (!data)
        return;
    if (data->hasText()) {
        const QString old = data->text();
        clipboard->clear();
        clipboard->setText(old + rtfMain->selText());
        return;
    }
    for (const QString& type : {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")}) {
        if (!data->hasFormat(type))
            continue;
        // One document holding both, so that a reader sees the appended part.
        rtf::Document joined = rtf::read(platform::decodeCodePage(data->data(type)));
        joined.runs += rtfMain->selDocument().runs;
        const QByteArray bytes = platform::encodeCodePage(rtf::write(joined));
        auto* both = new QMimeData;
        both->setData(QStringLiteral("text/rtf"), bytes);
        both->setData(QStringLiteral("application/rtf"), bytes);
        clipboard->clear();
        clipboard->setMimeData(both);
        return;
    }
}

int srcText::Find(const QString& bstrString, int vStart, int vEnd) {
    return rtfMain->findText(bstrString, vStart, vEnd);
}

void srcText::UpTo(const QString& bstrCharacterSet, bool vForward, bool vNegate) {
    rtfMain->upTo(bstrCharacterSet, vForward, vNegate);
}

void srcText::Span(const QString& bstrCharacterSet, bool vForward, bool vNegate) {
    rtfMain->span(bstrCharacterSet, vForward, vNegate);
}

bool srcText::SelPrint(QPagedPaintDevice* printer) {
    return rtfMain->selPrint(printer);
}

void srcText::Refresh() {
    rtfMain->viewport()->update();
}

// --- files ---

bool srcText::SaveFile(const QString& strFileName, int FileType, bool bIgnoreSave) {
    if (!rtfMain->saveFile(strFileName, FileType))
        return false;
    if (bIgnoreSave)
        return false;
    m_Saved = true;
    m_Modified = false;
    m_FileName = strFileName;
    return true;
}

bool srcText::loadIntoBox(const QString& path, int fileType) {
    // A loaded text has no edited line to re-colour.
    bool loaded;
    {
        const QScopedValueRollback<bool> colouring(bColouring, true);
        loaded = rtfMain->beginLoad(path, fileType);
    }
    if (loaded)
        lLastPos = lLastLine = 0;
    return loaded;
}

// A large file's text goes in, and is coloured, after this returns; the
// window paints meanwhile and FileLoaded comes at the end.
bool srcText::LoadFile(const QString& strFileName, int FileType) {
    if (!loadIntoBox(strFileName, FileType))
        return false; // a pass under way goes on
    abandonPass();
    // The mode its name picks, coloured as it goes in.
    const int mode = editor::languageModeForFile(strFileName);
    setMode(mode < 0 ? LanguageMode::PlainText : editor::languageMode(mode));
    startPass(loadSteps(mode >= 0), rtfMain->insertionText().size(), [this, strFileName] {
        lineStates->clearEdited();
        platform::returnFreedMemory(); // the copies a large load made
        m_Saved = true;
        m_Modified = false;
        m_FileName = strFileName;
        emit FileLoaded(strFileName);
    });
    return true;
}

QString srcText::LastFileError() const {
    return rtfMain->lastFileError();
}

void srcText::LoadTemplate(const QString& strFileName) {
    if (loadIntoBox(strFileName, editor::fileTypeNumber(editor::FileType::Text))) {
        abandonPass();
        SliceClock clock = SliceClock::unlimited();
        rtfMain->insertMore(clock);
    }
    m_Modified = false;
}

QString srcText::FileTitle() const {
    const QString path = rtfMain->fileName();
    return path.mid(platform::lastSeparator(path) + 1);
}

// --- properties ---

bool srcText::CanPaste() const {
    return rtfMain->canPaste();
}

bool srcText::CanCopy() const {
    return rtfMain->selLength() > 0;
}

bool srcText::Enabled() const {
    return rtfMain->isEnabled();
}

void srcText::setBoxEnabled(bool on) {
    rtfMain->setEnabled(on);
}

bool srcText::Locked() const {
    return rtfMain->isReadOnly();
}

void srcText::setLocked(bool on) {
    hostLocked = on;
    rtfMain->setReadOnly(on);
}

QString srcText::Text() const {
    return rtfMain->text();
}

void srcText::setText(const QString& New_Text) {
    finishPass();
    rtfMain->setText(New_Text);
    lineStates->clearEdited(); // a text set is not coloured until asked
}

bool srcText::TabStop() const {
    return rtfMain->tabStop();
}

void srcText::setTabStop(bool on) {
    rtfMain->setTabStop(on);
}

int srcText::SelLength() const {
    return rtfMain->selLength();
}

void srcText::setSelLength(int length) {
    rtfMain->setSelLength(length);
}

int srcText::SelStart() const {
    return rtfMain->selStart();
}

void srcText::setSelStart(int start) {
    rtfMain->setSelStart(start);
}

void srcText::setSelText(const QString& New_SelText) {
    if (pass.running())
        return;
    if (New_SelText.isEmpty())
        rtfMain->setSelText(QString());
    else
        InsertCode(New_SelText);
}

QString srcText::SelText() const {
    return rtfMain->selText();
}

WId srcText::hWnd() const {
    return rtfMain->effectiveWinId();
}

QString srcText::TextRTF() const {
    return rtfMain->textRTF();
}

void srcText::setTextRTF(const QString& New_TextRTF) {
    finishPass();
    setMode(LanguageMode::RichText);
    rtfMain->setTextRTF(New_TextRTF);
    lineStates->clearEdited();
}

QString srcText::SelRTF() const {
    return rtfMain->selRTF();
}

void srcText::setSelRTF(const QString& New_SelRTF) {
    if (pass.running())
        return;
    setMode(LanguageMode::RichText);
    rtfMain->setSelRTF(New_SelRTF);
}

QFont srcText::Font() const {
    return rtfMain->boxFont();
}

void srcText::setBoxFont(const QFont& font) {
    rtfMain->setBoxFont(font);
}

int srcText::LineCount() const {
    return rtfMain->lineCount();
}

int srcText::GetFirstLineVisible() const {
    return rtfMain->firstVisibleLine();
}

int srcText::CurrentColumn() const {
    const int start = rtfMain->selStart();
    return start - rtfMain->lineIndex(rtfMain->lineFromChar(start));
}

int srcText::CurrentLine() const {
    return rtfMain->lineFromChar(rtfMain->selStart()) + 1;
}

bool srcText::Border() const {
    return frameShape() != QFrame::NoFrame;
}

void srcText::setBorder(bool on) {
    setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    rtfMain->setGeometry(contentsRect());
}

void srcText::SaveCursorPos() {
    lSavedStart = rtfMain->selStart();
    lSavedLength = rtfMain->selLength();
}

void srcText::RestoreCursorPos() {
    rtfMain->setSelStart(lSavedStart);
    rtfMain->setSelLength(lSavedLength);
}

// --- marks and view ---

qint64 srcText::FontBackColour() const {
    return rtfMain->selBackColor();
}

void srcText::setFontBackColour(qint64 oColor) {
    if (pass.running())
        return;
    rtfMain->setSelBackColor(oColor == -1 ? -1 : TranslateColour(oColor));
}

qint64 srcText::TranslateColour(qint64 colour) const {
    if (colour >= 0 && colour <= 0xFFFFFF)
        return colour;
    if ((colour & 0xFFFFFF00) != 0x80000000)
        return -1;
    // System colours by their index.
    const QPalette palette = QApplication::palette();
    switch (colour & 0xFF) {
    case 5: // window
        return editor::windowsFromColor(palette.color(QPalette::Base));
    case 8: // window text
        return editor::windowsFromColor(palette.color(QPalette::Text));
    case 13: // highlight
        return editor::windowsFromColor(palette.color(QPalette::Highlight));
    case 14: // highlight text
        return editor::windowsFromColor(palette.color(QPalette::HighlightedText));
    case 15: // button face
        return editor::windowsFromColor(palette.color(QPalette::Button));
    case 18: // button text
        return editor::windowsFromColor(palette.color(QPalette::ButtonText));
    default:
        return -1;
    }
}

void srcText::Mark() {
    setFontBackColour(FontBackColour() == markColour ? white : markColour);
    emit SelChange();
}

void srcText::ClearMarks() {
    if (pass.running())
        return;
    SaveCursorPos();
    const QScopedValueRollback<bool> colouring(bColouring, true); // not the user's moves
    const UpdateLock lock(*this);
    rtfMain->setSelection(0, CharacterCount());
    setFontBackColour(white);
    RestoreCursorPos();
}

void srcText::SetViewMode(int eViewMode) {
    switch (eViewMode) {
    case 0:
        rtfMain->setTargetDevice(RichTextBox::WrapMode::None);
        break;
    case 1:
        rtfMain->setTargetDevice(RichTextBox::WrapMode::WindowEdge);
        break;
    case 2: {
        QPrinter printer;
        const int width = printer.pageLayout().paintRectPixels(rtfMain->logicalDpiX()).width();
        if (width > 0)
            rtfMain->setTargetDevice(RichTextBox::WrapMode::FixedWidth, width);
        break;
    }
    default:
        break;
    }
    ViewMode = eViewMode;
}

int srcText::GetLineFromChar(int lChar) const {
    return rtfMain->lineFromChar(lChar);
}

void srcText::GetPosFromChar(int lIndex, int& xPixels, int& yPixels) const {
    const QPoint p = rtfMain->posFromChar(lIndex);
    xPixels = p.x() & 0xFFFF;
    yPixels = p.y() & 0xFFFF;
}

int srcText::CharFromPos(int xPixels, int yPixels) const {
    return rtfMain->charFromPos(QPoint(xPixels, yPixels));
}

void srcText::SetSelection(int lStart, int lEnd) {
    rtfMain->setSelection(lStart, lEnd);
}

void srcText::SetTempSelection(int lStart, int lEnd) {
    rtfTemp.setSelection(lStart, lEnd);
}

int srcText::CharacterCount() const {
    return rtfMain->textLength();
}

int srcText::TempCharacterCount() const {
    return rtfTemp.length();
}

void srcText::Redo() {
    if (pass.running())
        return;
    const QScopedValueRollback<bool> undoing(bUndoKey, true);
    rtfMain->redo();
    trustUndoneColours();
}

void srcText::Undo() {
    if (pass.running())
        return;
    const QScopedValueRollback<bool> undoing(bUndoKey, true);
    rtfMain->undo();
    trustUndoneColours();
}

// An undo step brings back the colours of its text with it; the states of
// its lines are worked out again when next needed.
void srcText::trustUndoneColours() {
    if (lineStates->firstEdited() < 0)
        return;
    for (int block = lineStates->firstEdited() + 1; block <= lineStates->lastEdited() + 1; ++block)
        lineStates->set(block, editor::kUnknownState);
    lineStates->clearEdited();
}

// --- update lock ---

void srcText::BeginUpdate() {
    if (bUpdateLocked)
        return;
    rtfMain->setUpdateLocked(true);
    rtfMain->setReadOnly(true);
    bUpdateLocked = true;
}

void srcText::EndUpdate() {
    if (!bUpdateLocked)
        return;
    rtfMain->setReadOnly(hostLocked); // a text the host locked stays locked
    if (!bBusy) {
        rtfMain->setUpdateLocked(false);
        bUpdateLocked = false;
    }
}
