// The control's interface: files, modes, properties, marks, RTF, clipboard.
#include "EditorTestSupport.h"

#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

using namespace editor_test;

namespace {

// The first "int" is the keyword on the second line, which is the one colourOf finds. The LF
// breaks come back from Text() as CR LF.
const char cSource[] = "/* note */\nint main(void)\n{\n\treturn 0;\n}\n";

struct LoadCase {
    const char* name;
    bool coloured;
};

// GoogleTest finds this by its name and argument types and uses it to show the parameter. It has
// to stay in the namespace of LoadCase to be found.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name << (c.coloured ? " (coloured)" : " (plain)");
}

class LoadFileByName : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadFileByName, ColoursOnlyCNames) {
    ControlFixture f;
    const QString path = f.writeFile(GetParam().name, cSource);
    QSignalSpy loaded(f.control.get(), &srcText::FileLoaded);
    // Set beforehand, so that the load has something to clear.
    f.control->setModified(true);
    ASSERT_TRUE(f.control->LoadFile(path, 1));
    EXPECT_EQ(f.control->Mode(), GetParam().coloured ? 6 : 9);
    // -1 is the answer for text without a colour of its own. It differs from black, which a
    // colouring pass gives to ordinary text.
    EXPECT_EQ(colourOf(*f.control, "int"), GetParam().coloured ? darkBlue : -1);
    EXPECT_EQ(uniformColourOf(*f.control, "/* note */"), GetParam().coloured ? green : -1);
    EXPECT_TRUE(f.control->Saved());
    EXPECT_FALSE(f.control->Modified());
    EXPECT_EQ(f.control->FileName(), path);
    EXPECT_EQ(f.control->FileTitle(), GetParam().name);
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(loaded.at(0).at(0).toString(), path);
    f.control->Undo();
    EXPECT_EQ(f.control->Text(), QString(cSource).replace("\n", "\r\n"));
    EXPECT_EQ(colourOf(*f.control, "int"), GetParam().coloured ? darkBlue : -1)
        << "loading and its colouring are no undo step";
}

INSTANTIATE_TEST_SUITE_P(Names, LoadFileByName,
                         testing::Values(LoadCase{"a.c", true}, LoadCase{"a.h", true},
                                         LoadCase{"a.cpp", true}, LoadCase{"a.C", true},
                                         LoadCase{"a.H", true}, LoadCase{"a.hpp", true},
                                         LoadCase{"a.cc", true}, LoadCase{"a.inl", true},
                                         LoadCase{"a.shader", true}, LoadCase{"a.txt", false},
                                         LoadCase{"a.q3asm", false}, LoadCase{"Makefile", false}),
                         [](const testing::TestParamInfo<LoadCase>& info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so "a.c" becomes "a_c". They must also be unique: "a_c" and "a_C"
                             // differ by case alone.
                             return QString(info.param.name).replace('.', '_').toStdString();
                         });

TEST(SrcText, ColouringKeepsAHostLockedTextLocked) {
    ControlFixture f;
    f.control->setText("int x;");
    f.control->setLocked(true);
    // A pass makes the box read-only while it works, so it has to put back the state it found:
    // locked stays locked here, and unlocked stays unlocked below.
    f.control->ColourDocument(6);
    EXPECT_TRUE(f.control->Locked());
    f.control->setLocked(false);
    f.control->ColourDocument(6);
    EXPECT_FALSE(f.control->Locked());
}

TEST(SrcText, FailedLoadChangesNothing) {
    ControlFixture f;
    // Three values that a successful load of a .c file would change: the mode to 6, Modified to
    // false and the name to the new path.
    f.control->setMode(2);
    f.control->setModified(true);
    f.control->setFileName("before.c");
    QSignalSpy loaded(f.control.get(), &srcText::FileLoaded);
    EXPECT_FALSE(f.control->LoadFile(f.dir.filePath("missing.c"), 1));
    EXPECT_EQ(f.control->Mode(), 2);
    EXPECT_FALSE(f.control->Saved());
    EXPECT_TRUE(f.control->Modified());
    EXPECT_EQ(f.control->FileName(), "before.c");
    EXPECT_EQ(loaded.count(), 0);
}

TEST(SrcText, SaveFileWithIgnoreSaveWritesButReportsFalse) {
    ControlFixture f;
    f.control->setText("int x;\n");
    ASSERT_TRUE(f.control->Modified());
    const QString path = f.dir.filePath("out.c");
    // With true as the third argument the file is written, but the name, Saved and Modified stay
    // as they were and the result is false. False therefore does not mean a failed write here,
    // which is why the file is looked for.
    EXPECT_FALSE(f.control->SaveFile(path, 1, true));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(f.control->Saved());
    EXPECT_TRUE(f.control->Modified());
    EXPECT_TRUE(f.control->FileName().isEmpty());
    EXPECT_TRUE(f.control->SaveFile(path, 1));
    EXPECT_TRUE(f.control->Saved());
    EXPECT_FALSE(f.control->Modified());
    EXPECT_EQ(f.control->FileName(), path);
    // This false does mean failure: the folder in the path does not exist.
    EXPECT_FALSE(f.control->SaveFile(f.dir.filePath("no/such/folder/x.c"), 1));
}

TEST(SrcText, LoadTemplateKeepsNameModeAndSaved) {
    ControlFixture f;
    const QString first = f.writeFile("first.c", "int a;\n");
    ASSERT_TRUE(f.control->LoadFile(first, 1));
    // Setting the text marks it modified, so the checks below show that loading the template
    // clears that again.
    f.control->setText("changed");
    f.control->LoadTemplate(f.writeFile("template.txt", "int b;\n"));
    EXPECT_EQ(f.control->Text(), "int b;\r\n");
    EXPECT_EQ(f.control->FileName(), first);
    EXPECT_TRUE(f.control->Saved());
    EXPECT_FALSE(f.control->Modified());
    EXPECT_EQ(f.control->Mode(), 6);
    // The title follows the template while the full name stays with the first file, so the two
    // differ after this call.
    EXPECT_EQ(f.control->FileTitle(), "template.txt");
    EXPECT_EQ(colourOf(*f.control, "int"), -1) << "a template is not coloured";
}

TEST(SrcText, SettingTextNeitherColoursNorChangesMode) {
    ControlFixture f;
    f.control->setMode(6);
    f.control->setText("int x;");
    EXPECT_EQ(colourOf(*f.control, "int"), -1);
    EXPECT_EQ(f.control->Mode(), 6);
    EXPECT_TRUE(f.control->Modified());
    EXPECT_EQ(f.control->Version(), "0.50");
}

TEST(SrcText, ColourDocumentModes) {
    ControlFixture f;
    f.setColouredC("int x; // c\n");
    ASSERT_EQ(colourOf(*f.control, "int"), darkBlue);
    // Mode 8 is a request to leave things alone: neither the colours nor the current mode change.
    // Mode 9, below, is stored and takes the colours away.
    f.control->ColourDocument(8);
    EXPECT_EQ(colourOf(*f.control, "int"), darkBlue) << "8 changes nothing";
    EXPECT_EQ(f.control->Mode(), 6);
    f.control->ColourDocument(9);
    EXPECT_EQ(f.control->Mode(), 9);
    EXPECT_EQ(colourOf(*f.control, "int"), -1);
    EXPECT_EQ(colourOf(*f.control, "// c"), -1);
}

TEST(SrcText, MissingKeywordFilesStillColourComments) {
    ControlFixture f;
    f.control->setKeywordFolder(f.dir.filePath("empty"));
    const QString path = f.writeFile("m.c", "int x; /* c */\n");
    ASSERT_TRUE(f.control->LoadFile(path, 1));
    // Black and not -1: the pass ran and gave the word the text colour, having no list that names
    // it. Comments need no list.
    EXPECT_EQ(colourOf(*f.control, "int"), black);
    EXPECT_EQ(uniformColourOf(*f.control, "/* c */"), green);
}

TEST(SrcText, ShippedKeywordFilesColourQuakeNames) {
    srcText control; // reads the program folder's data files
    // The breaks are CR LF already, as Text() returns them, so the comparison below can fail only
    // over a changed character. The second line and TRAP_PRINTF hold words in a case that must not
    // match.
    const QString text = "qboolean ok = qtrue ;\r\nQboolean Byte = Sizeof null ;\r\n"
                         "TRAP_PRINTF (\"x\");\r\ntrap_Printf ;\r\nvec3_t v ;\r\n";
    control.setText(text);
    control.ColourDocument(6);
    EXPECT_EQ(control.Text(), text) << "C has case: no letter changes";
    EXPECT_EQ(colourOf(control, "qboolean"), darkBlue);
    EXPECT_EQ(colourOf(control, "qtrue"), darkBlue);
    EXPECT_EQ(colourOf(control, "vec3_t"), darkBlue);
    for (const char* other : {"Qboolean", "Byte", "Sizeof", "null", "TRAP_PRINTF"})
        EXPECT_EQ(uniformColourOf(control, other), black) << other;
    EXPECT_EQ(uniformColourOf(control, "trap_Printf"), black) << "the black list's colour";
}

// A large text is coloured in slices after ColourDocument returns; the
// progress timer ticks between them, and a Cancel from its event ends the
// scan there while the pass still completes.
TEST(SrcText, CancelFromProgressChangeStopsThePass) {
    ControlFixture f;
    // 30000 lines of 7 characters are 210000 characters, enough for the colouring to go on after
    // ColourDocument returns.
    const int lines = 30000;
    f.control->setText(QString("int x;\n").repeated(lines));
    f.control->findChild<editor::SlicedWork*>("pass")->setSliceBudgetMs(0); // many slices
    f.control->findChild<QTimer*>("tmrUpdate")->setInterval(0);             // a tick after each
    QStringList events;
    QObject::connect(f.control.get(), &srcText::ProgressStart, [&] { events << "start"; });
    QObject::connect(f.control.get(), &srcText::ProgressChange, [&](int percent) {
        // Repeated ticks are folded into one entry, so the expected list does not depend on their
        // number. last() needs an entry to be there, which holds because ProgressStart comes
        // first.
        if (events.last() != "change")
            events << "change";
        EXPECT_LT(percent, 100);
        f.control->setCancelColour(true);
    });
    QObject::connect(f.control.get(), &srcText::ProgressComplete, [&] { events << "complete"; });
    f.control->ColourDocument(6);
    ASSERT_TRUE(f.control->PassRunning()) << "a large text is coloured after the call";
    EXPECT_TRUE(f.box().isReadOnly()) << "and read-only meanwhile";
    // The slices and the timer need the event loop, so the pass gets no further until this wait
    // runs it.
    ASSERT_TRUE(waitForPass(*f.control));
    EXPECT_EQ(events, QStringList({"start", "change", "complete"}));
    EXPECT_FALSE(f.control->CancelColour());
    EXPECT_FALSE(f.box().isReadOnly());
    EXPECT_EQ(colourOf(*f.control, "int"), darkBlue) << "scanned before the cancel";
    // Occurrences count from 0, so lines - 1 is the "int" of the last line. Black and not -1 shows
    // that a cancelled pass still gives the unscanned text its base colour.
    EXPECT_EQ(colourOf(*f.control, "int", lines - 1), black) << "the rest keeps the text colour";
}

TEST(SrcText, ScrollingRaisesVScroll) {
    ControlFixture f;
    f.control->setText(QString("line\n").repeated(500));
    QSignalSpy scrolled(f.control.get(), &srcText::VScroll);
    f.box().verticalScrollBar()->setValue(40);
    EXPECT_EQ(scrolled.count(), 1);
    EXPECT_EQ(f.control->GetFirstLineVisible(), 40);
}

TEST(SrcText, BusyPassRaisesNoStartButCompletes) {
    ControlFixture f;
    f.control->setText("int x;\nint y;\n");
    // The busy flag holds back the start event alone; the C pass still colours the text and
    // reports that it is complete.
    f.control->bBusy = true;
    QSignalSpy start(f.control.get(), &srcText::ProgressStart);
    QSignalSpy complete(f.control.get(), &srcText::ProgressComplete);
    f.control->ColourDocument(6);
    EXPECT_EQ(start.count(), 0);
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(colourOf(*f.control, "int"), darkBlue);
}

TEST(SrcText, RtfRoundTripLeavesModeEight) {
    ControlFixture f;
    // The backslash, the braces and the tab have to be escaped or written as control words in RTF,
    // so they test the writer and the reader together.
    f.setColouredC("int a; /* b */\n\tchar \\{c}\n");
    ControlFixture g;
    g.control->setTextRTF(f.control->TextRTF());
    // Mode 8 leaves colours as they are, so colouring the control in its own mode keeps those that
    // came with the RTF.
    EXPECT_EQ(g.control->Mode(), 8);
    EXPECT_EQ(g.control->Text(), f.control->Text());
    EXPECT_EQ(runsOf(g.box().content()), runsOf(f.box().content()));
    f.control->SetSelection(0, 6);
    // The first six characters, "int a;", go in at position 7, just after "int a; ". The text then
    // starts "int a; int a;", and occurrence 1 of "int" below is the inserted one.
    g.control->SetSelection(7, 7);
    g.control->setSelRTF(f.control->SelRTF());
    EXPECT_TRUE(g.control->Text().startsWith("int a; int a;"));
    EXPECT_EQ(colourOf(*g.control, "int", 1), darkBlue);
}

TEST(SrcText, MarkTogglesLightRedAndWhite) {
    ControlFixture f;
    f.control->setText("abc def");
    f.control->SetSelection(0, 3);
    QSignalSpy sel(f.control.get(), &srcText::SelChange);
    f.control->Mark();
    // The lowest byte is red: 0x8080FF is red 255, green 128 and blue 128.
    EXPECT_EQ(f.control->FontBackColour(), 0x8080FF);
    f.control->Mark();
    // Marking the same selection again sets a white background instead of taking the background
    // away.
    EXPECT_EQ(f.control->FontBackColour(), 0xFFFFFF);
    EXPECT_GE(sel.count(), 2);
    f.control->SetSelection(4, 7);
    f.control->Mark();
    // One character inside "abc" is selected while the mark is on "def". ClearMarks must reach the
    // whole text and then put this selection back.
    f.control->SetSelection(1, 2);
    f.control->ClearMarks();
    EXPECT_EQ(f.control->SelStart(), 1);
    EXPECT_EQ(f.control->SelLength(), 1);
    f.control->SetSelection(4, 7);
    EXPECT_EQ(f.control->FontBackColour(), 0xFFFFFF);
}

TEST(SrcText, PropertiesStoredInOrderWithoutDefaults) {
    ControlFixture f;
    editor::PropertyBag bag;
    f.control->WriteProperties(bag);
    // A property is written when it differs from its stored default. That default is 0 for Mode
    // while a new control is in 9, so Mode appears even here.
    EXPECT_EQ(bag.names(), QStringList({"Mode"})) << "a new control differs only in Mode 9";
    f.control->setText("x");
    f.control->setLocked(true);
    f.control->setColour_Text(0xFF);
    f.control->setIndentValue(2);
    f.control->setBorder(true);
    f.control->WriteProperties(bag);
    // The names follow a fixed order and not that of the calls above, where Text came before
    // Locked. Mode, already in the bag from the first write, is listed once and in its place.
    EXPECT_EQ(bag.names(),
              QStringList({"Locked", "Text", "Mode", "Colour_Text", "Border", "Indent"}));

    ControlFixture g;
    g.writeKeywordFile("VB_Blue.txt", "*Dim*");
    editor::PropertyBag empty;
    g.control->ReadProperties(empty);
    EXPECT_EQ(g.control->Mode(), 0) << "the stored default of Mode is 0";
    g.control->setText("dim x\n");
    // Colouring in VB first makes the control use the VB list, so the blue "int" further down
    // proves that reading Mode 6 switched to the C list.
    g.control->ColourDocument(g.control->Mode());
    editor::PropertyBag stored;
    // The last argument is the default; 6 differs from it, so the value is stored.
    stored.writeProperty("Mode", 6, 0);
    g.control->ReadProperties(stored);
    EXPECT_EQ(g.control->Mode(), 6);
    g.control->setText("int x\n");
    g.control->ColourDocument(6);
    EXPECT_EQ(colourOf(*g.control, "int"), darkBlue) << "reading Mode read the C files";
    g.control->ReadProperties(bag);
    EXPECT_TRUE(g.control->Locked());
    EXPECT_EQ(g.control->Text(), "x");
    EXPECT_EQ(g.control->Colour_Text(), 0xFF);
    EXPECT_EQ(g.control->IndentValue(), 2);
    EXPECT_TRUE(g.control->Border());
}

TEST(SrcText, ReadOnlyPropertiesFailWith382) {
    ControlFixture f;
    f.control->setText("a\nb\nc");
    for (const char* name : {"LineCount", "GetFirstLineVisible", "CurrentColumn", "CurrentLine"})
        EXPECT_EQ(f.control->assignProperty(name, 1).code,
                  editor::PropertyError::NotSupportedAtRunTime)
            << name;
    EXPECT_EQ(f.control->LineCount(), 3);
    EXPECT_FALSE(f.control->assignProperty("SelStart", 3));
    EXPECT_EQ(f.control->CurrentLine(), 2);
    EXPECT_EQ(f.control->CurrentColumn(), 0);
    // With its CR LF breaks the text is 7 characters long. A position past the end is dropped and
    // not moved to the end, so SelStart stays 3.
    f.control->setSelStart(99); // ignored
    EXPECT_EQ(f.control->SelStart(), 3);
    f.control->SetViewMode(7);
    EXPECT_EQ(f.control->ViewMode, 7);
}

TEST(SrcText, AppendAddsTheSelectionToClipboardText) {
    ControlFixture f;
    f.control->setText("xx rs yy");
    QApplication::clipboard()->setText("pq");
    f.control->SetSelection(3, 5);
    f.control->Append();
    // The selected "rs" follows the old "pq" directly, with no break or space put between.
    EXPECT_EQ(QApplication::clipboard()->text(), "pqrs");
    EXPECT_TRUE(f.control->CanCopy());
    EXPECT_TRUE(f.control->CanPaste());
}

TEST(SrcText, FindSelectsWhatItFinds) {
    ControlFixture f;
    f.control->setText("xx rs\r\nyy");
    // The search ignores case here, and the CR LF counts as two characters, so "yy" is at 7.
    EXPECT_EQ(f.control->Find("YY"), 7);
    EXPECT_EQ(f.control->SelStart(), 7);
    EXPECT_EQ(f.control->SelLength(), 2);
    EXPECT_EQ(f.control->Find("xx", 1), -1);
    EXPECT_EQ(f.control->SelStart(), 7) << "nothing found keeps the selection";
    // "rs" takes up positions 3 and 4 and so ends at 5, beyond the given end of 4.
    EXPECT_EQ(f.control->Find("rs", 0, 4), -1) << "a match must end before the end";
}

TEST(SrcText, AppendJoinsRtfIntoOneDocument) {
    ControlFixture f;
    f.control->setText("red");
    f.control->SelectAll();
    f.box().setSelColor(0xFF);
    rtf::Document old;
    // The clipboard gets RTF and no plain text, so Append has to join onto the RTF.
    old.runs = {{"old ", {}}};
    auto* data = new QMimeData;
    data->setData("text/rtf", rtf::write(old).toLatin1());
    // The clipboard takes ownership of the data, so the test must not delete it.
    QApplication::clipboard()->setMimeData(data);
    f.control->Append();
    const QMimeData* now = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(now->hasFormat("text/rtf"));
    // Read back as a single document, the result must hold the old run and then the appended one.
    const rtf::Document joined = rtf::read(QString::fromLatin1(now->data("text/rtf")));
    EXPECT_EQ(joined.plainText(), "old red");
}

} // namespace
