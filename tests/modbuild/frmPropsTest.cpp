#include "modbuild/frmProps.h"
#include "BuildTestFiles.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <typename T> T* child(QWidget& form, const char* name) {
    T* found = form.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString field(QWidget& form, const char* name) {
    return child<QLineEdit>(form, name)->text();
}

void click(QWidget& form, const char* name) {
    QAbstractButton* button = child<QAbstractButton>(form, name);
    // A radio button answers on its indicator and caption, not on the whole row.
    const QPoint at = qobject_cast<QRadioButton*>(button) ? QPoint(6, button->height() / 2)
                                                          : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

void type(QWidget& form, const char* name, const QString& text) {
    QLineEdit* edit = child<QLineEdit>(form, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}

Settings sample() {
    Settings s;
    s.comPath = "/opt/q3/q3lcc";
    s.asmPath = "/opt/q3/q3asm";
    s.lnkPath = "ld";
    s.params = "-O";
    s.lnkparams = "-s";
    s.sufparam = " -DX ";
    s.lrcPath = "windres";
    s.lrcparams = "-v";
    s.comLCC = false;
    s.objOBJ = false;
    s.useLnk = false;
    return s;
}

// PATH for the length of a test.
class ScopedPath {
public:
    explicit ScopedPath(const QString& value) : saved(qgetenv("PATH")) {
        qputenv("PATH", value.toLocal8Bit());
    }
    ~ScopedPath() { qputenv("PATH", saved); }

private:
    QByteArray saved;
};

// The presets and fields as they are on a system without q3lcc and q3asm.
class NoQuakeToolsOnPath {
    QTemporaryDir empty;
    ScopedPath path{empty.path()};
};

bool same(const Settings& a, const Settings& b) {
    return a.comPath == b.comPath && a.asmPath == b.asmPath && a.lnkPath == b.lnkPath &&
           a.params == b.params && a.lnkparams == b.lnkparams && a.sufparam == b.sufparam &&
           a.lrcPath == b.lrcPath && a.lrcparams == b.lrcparams && a.comLCC == b.comLCC &&
           a.objOBJ == b.objOBJ && a.useLnk == b.useLnk;
}

} // namespace

TEST(frmProps, ShowsItsControlsAndTheCurrentSettings) {
    NoQuakeToolsOnPath path;
    BuildSettings extras;
    extras.qvmDefines = "-DMISSIONPACK";
    Settings settings = sample();
    frmProps form(settings, extras);
    EXPECT_EQ(form.windowTitle(), "Properties");
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(child<QGroupBox>(form, "frmPath")->title(), "Paths");
    const struct {
        const char* name;
        const char* label;
        QString value;
    } fields[] = {
        {"txtftppath", "Compiler", settings.comPath},
        {"txtOpts", "Compiler Params (Optional)", settings.params},
        {"txtSuf", "Suffixive Compiler Params (Optional)", settings.sufparam},
        {"txtWeb", "Q3ASM", settings.asmPath},
        {"txtQvmDefines", "QVM defines (Optional)", extras.qvmDefines},
        {"txtEmail", "Linker (Optional)", settings.lnkPath},
        {"txtlparam", "Linker Params (Optional)", settings.lnkparams},
        {"txtRC", "RC (Optional)", settings.lrcPath},
        {"txtRCParams", "RC Params (Optional)", settings.lrcparams},
    };
    QStringList order;
    for (QLineEdit* edit : form.findChildren<QLineEdit*>())
        order << edit->objectName();
    QStringList expectedOrder;
    for (const auto& f : fields) {
        expectedOrder << f.name;
        EXPECT_EQ(field(form, f.name), f.value) << f.name;
        bool labelled = false;
        for (QLabel* label : form.findChildren<QLabel*>())
            labelled |=
                label->text() == f.label && label->buddy() == child<QLineEdit>(form, f.name);
        EXPECT_TRUE(labelled) << f.label;
    }
    EXPECT_EQ(order, expectedOrder) << "top to bottom";
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"cmdBrowse", "Browse..."},
                   {"cmdWBro", "Browse..."},
                   {"cmdEBro", "Browse..."},
                   {"cmdRBro", "Browse..."},
                   {"cmdQ3", "Q3 Default"},
                   {"cmdDOS", "DOS EXE Default"},
                   {"cmdWin", "Win EXE Default"},
                   {"cmdOK", "OK"},
                   {"cmdCancel", "Cancel"},
                   {"cmdApply", "&Apply"},
                   {"optLCC", "LCC"},
                   {"optOther", "Other"},
                   {"optObj", ".obj"},
                   {"optO", ".o"},
                   {"optYes", "Yes"},
                   {"optNo", "No"}};
    for (const auto& b : buttons)
        EXPECT_EQ(child<QAbstractButton>(form, b.name)->text(), b.caption) << b.name;
    EXPECT_EQ(child<QGroupBox>(form, "Frame1")->title(), "Compiler Type");
    EXPECT_EQ(child<QGroupBox>(form, "Frame2")->title(), "Object Type");
    EXPECT_EQ(child<QGroupBox>(form, "Frame3")->title(), "Use Linker?");
    EXPECT_TRUE(child<QRadioButton>(form, "optOther")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(form, "optO")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(form, "optNo")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(form, "optLCC")->isChecked());

    Settings fresh;
    BuildSettings freshExtras;
    frmProps freshForm(fresh, freshExtras);
    EXPECT_EQ(field(freshForm, "txtftppath"), "c:\\quake3\\bin_nt\\lcc.exe");
    EXPECT_EQ(field(freshForm, "txtWeb"), "c:\\quake3\\bin_nt\\q3asm.exe");
    EXPECT_EQ(field(freshForm, "txtOpts"), "");
    EXPECT_TRUE(child<QRadioButton>(freshForm, "optLCC")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(freshForm, "optObj")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(freshForm, "optYes")->isChecked());
}

TEST(frmProps, ApplyAndOkStoreEveryFieldUntrimmed) {
    for (const char* store : {"cmdApply", "cmdOK"}) {
        BuildSettings extras;
        Settings settings;
        frmProps form(settings, extras);
        form.show();
        type(form, "txtftppath", " /usr/bin/q3lcc ");
        type(form, "txtOpts", "-A");
        type(form, "txtSuf", "-B");
        type(form, "txtWeb", "q3asm");
        type(form, "txtEmail", "ld");
        type(form, "txtlparam", "-C");
        type(form, "txtRC", "rc");
        type(form, "txtRCParams", "-D");
        type(form, "txtQvmDefines", " -DMISSIONPACK ");
        click(form, "optOther");
        click(form, "optO");
        click(form, "optNo");
        EXPECT_FALSE(child<QRadioButton>(form, "optLCC")->isChecked()) << "partner switched off";
        EXPECT_TRUE(same(settings, Settings())) << "nothing stored before " << store;
        click(form, store);
        Settings expected;
        expected.comPath = " /usr/bin/q3lcc ";
        expected.params = "-A";
        expected.sufparam = "-B";
        expected.asmPath = "q3asm";
        expected.lnkPath = "ld";
        expected.lnkparams = "-C";
        expected.lrcPath = "rc";
        expected.lrcparams = "-D";
        expected.comLCC = expected.objOBJ = expected.useLnk = false;
        EXPECT_TRUE(same(settings, expected)) << store;
        EXPECT_EQ(extras.qvmDefines, " -DMISSIONPACK ") << store;
        EXPECT_EQ(form.isVisible(), QByteArray(store) == "cmdApply") << store;
    }
}

TEST(frmProps, CancelEscAndTheCloseBoxKeepOnlyWhatWasApplied) {
    const auto cancelByButton = [](frmProps& form) { click(form, "cmdCancel"); };
    const auto cancelByEsc = [](frmProps& form) { QTest::keyClick(&form, Qt::Key_Escape); };
    const auto cancelByFrame = [](frmProps& form) { form.close(); };
    for (const auto& cancel : {+cancelByButton, +cancelByEsc, +cancelByFrame}) {
        BuildSettings extras;
        Settings settings = sample();
        frmProps form(settings, extras);
        form.show();
        type(form, "txtOpts", "-applied");
        click(form, "cmdApply");
        type(form, "txtOpts", "-dropped");
        type(form, "txtQvmDefines", "-DDROPPED");
        click(form, "cmdWin");
        click(form, "optYes");
        cancel(form);
        EXPECT_FALSE(form.isVisible());
        Settings expected = sample();
        expected.params = "-applied";
        EXPECT_TRUE(same(settings, expected));
        EXPECT_EQ(extras.qvmDefines, "");
    }
}

TEST(frmProps, PresetsFillExactlyTheirSevenFields) {
    const struct {
        const char* button;
        QStringList fields; // txtftppath txtOpts txtWeb txtEmail txtlparam txtRC txtRCParams
    } presets[] = {
        {"cmdQ3", {"lcc.exe", "", "q3asm.exe", "", "", "", ""}},
        {"cmdDOS", {"lcc.exe", "", "", "lcclnk.exe", "", "", ""}},
        {"cmdWin", {"lcc.exe", "", "", "lcclnk.exe", "-subsystem windows", "lrc.exe", ""}},
    };
    NoQuakeToolsOnPath path;
    for (const auto& p : presets) {
        BuildSettings extras;
        Settings settings = sample();
        frmProps form(settings, extras);
        click(form, p.button);
        EXPECT_EQ(
            (QStringList{field(form, "txtftppath"), field(form, "txtOpts"), field(form, "txtWeb"),
                         field(form, "txtEmail"), field(form, "txtlparam"), field(form, "txtRC"),
                         field(form, "txtRCParams")}),
            p.fields)
            << p.button;
        EXPECT_EQ(field(form, "txtSuf"), settings.sufparam);
        EXPECT_TRUE(child<QRadioButton>(form, "optOther")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(form, "optO")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(form, "optNo")->isChecked());
        EXPECT_TRUE(same(settings, sample())) << "a preset stores nothing";
    }
}

TEST(frmProps, BrowseAsksForAProgramAndCancellingChangesNothing) {
    test_support::ScopedScriptedDialogs dialogs;
    BuildSettings extras;
    const struct {
        const char* button;
        const char* title;
        const char* field;
    } browsers[] = {{"cmdBrowse", "Browse for Compiler", "txtftppath"},
                    {"cmdWBro", "Browse for Q3ASM", "txtWeb"},
                    {"cmdEBro", "Browse for Linker", "txtEmail"},
                    {"cmdRBro", "Browse for LRC", "txtRC"}};
    Settings settings = sample();
    frmProps form(settings, extras);
    for (const auto& b : browsers) {
        const QString before = field(form, b.field);
        dialogs->cancelNextOpen();
        click(form, b.button);
        EXPECT_EQ(field(form, b.field), before);
        dialogs->answerOpen({QString("/chosen/") + b.field});
        click(form, b.button);
        EXPECT_EQ(field(form, b.field), QString("/chosen/") + b.field);
    }
    ASSERT_EQ(dialogs->calls.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const platform::ScriptedDialogs::Call& call = dialogs->calls[i];
        EXPECT_EQ(call.kind, platform::ScriptedDialogs::Kind::OpenFile);
        EXPECT_EQ(call.title, browsers[i / 2].title);
        EXPECT_EQ(call.file.filter, "Executables (*.exe)|*.exe|All Files (*)|*");
        EXPECT_FALSE(call.file.multiSelect);
    }
    EXPECT_TRUE(same(settings, sample())) << "a chosen path is stored only on Apply or OK";
}

TEST(frmProps, EachFieldSaysWhichBuildsUseIt) {
    BuildSettings extras;
    Settings settings;
    frmProps form(settings, extras);
    const struct {
        const char* field;
        const char* usedBy;
    } uses[] = {{"txtftppath", "QVM and EXE/DLL builds"},
                {"txtOpts", "EXE/DLL builds"},
                {"txtSuf", "EXE/DLL builds"},
                {"txtWeb", "QVM builds"},
                {"txtQvmDefines", "QVM builds"},
                {"txtEmail", "EXE/DLL builds"},
                {"txtlparam", "EXE/DLL builds"},
                {"txtRC", "EXE/DLL builds"},
                {"txtRCParams", "EXE/DLL builds"}};
    for (const auto& u : uses) {
        QLineEdit* edit = child<QLineEdit>(form, u.field);
        EXPECT_EQ(edit->toolTip(), QString("Used by: ") + u.usedBy) << u.field;
    }
}

// The stored tools are not programs here: the Quake III tools found on PATH
// or beside the other stored tool are offered, and the preset takes them.
TEST(frmProps, OffersTheQuakeToolsFoundWhenTheStoredOnesAreMissing) {
    QTemporaryDir dir;
    build_test::writeTool(dir.filePath("bin/q3lcc"), "exit 0\n");
    build_test::writeTool(dir.filePath("bin/q3asm"), "exit 0\n");
    build_test::writeTool(dir.filePath("ioq3/q3lcc"), "exit 0\n");
    build_test::writeTool(dir.filePath("ioq3/q3asm"), "exit 0\n");
    ScopedPath path(dir.filePath("bin"));
    const auto offer = [](frmProps& form, const char* name) {
        QLabel* label = child<QLabel>(form, (QString("lbl") + name + "Offer").toLatin1());
        return label->isVisibleTo(&form) ? label->text() : QString();
    };
    {
        BuildSettings extras;
        Settings stale; // the Windows defaults
        frmProps form(stale, extras);
        EXPECT_EQ(field(form, "txtftppath"), stale.comPath) << "the stored path stays";
        EXPECT_EQ(offer(form, "Compiler"), "Not found; q3lcc is on the PATH.");
        EXPECT_EQ(offer(form, "Assembler"), "Not found; q3asm is on the PATH.");
        click(form, "cmdCompilerOffer");
        EXPECT_EQ(field(form, "txtftppath"), "q3lcc");
        EXPECT_EQ(offer(form, "Compiler"), "");
        click(form, "cmdWin");
        click(form, "cmdQ3");
        EXPECT_EQ(field(form, "txtftppath"), "q3lcc");
        EXPECT_EQ(field(form, "txtWeb"), "q3asm");
        EXPECT_EQ(stale.comPath, Settings().comPath) << "stored only on Apply or OK";
    }
    {
        // Beside the assembler the settings name, before PATH.
        BuildSettings extras;
        Settings moved;
        moved.comPath = dir.filePath("old/q3lcc");
        moved.asmPath = dir.filePath("ioq3/q3asm");
        frmProps form(moved, extras);
        EXPECT_EQ(offer(form, "Compiler"),
                  "Not found; q3lcc is at " + dir.filePath("ioq3/q3lcc") + ".");
        EXPECT_EQ(offer(form, "Assembler"), "") << "it is there";
        click(form, "cmdCompilerOffer");
        EXPECT_EQ(field(form, "txtftppath"), dir.filePath("ioq3/q3lcc"));
    }
    {
        BuildSettings extras;
        Settings bare;
        bare.comPath = "q3lcc";
        bare.asmPath = "q3asm.exe"; // found as q3asm, as the batch finds it
        frmProps form(bare, extras);
        EXPECT_EQ(offer(form, "Compiler"), "");
        EXPECT_EQ(offer(form, "Assembler"), "");
    }
}
