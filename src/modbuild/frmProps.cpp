/*
 * Builds the Properties dialog in its constructor and moves values between the widgets and the two
 * settings objects, which it holds by reference and which must therefore outlive it. loadFields
 * fills the widgets at the end of construction, and storeFields writes them back on Apply or OK.
 * Presets, file choices and accepted offers change only the widgets until then. Each change to the
 * compiler or assembler text runs updateOffers, which decides whether the row below that field
 * proposes another tool.
 */
#include "modbuild/frmProps.h"

#include "modbuild/ToolDiscovery.h"
#include "platform/Dialogs.h"
#include "platform/ExecutableFilter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The presets fill bare tool names (called from PATH) and leave the suffix
// parameters and the three switches alone.
struct frmProps::Preset {
    const char* compiler;
    const char* assembler;
    const char* linker;
    const char* linkerParams;
    const char* resourceCompiler;
    // These two start from the pointers declared above them, so they must stay below those
    // members. Being QStrings, they can be replaced in a copy of a preset with a path found at run
    // time.
    QString compilerText = QString::fromLatin1(compiler);
    QString assemblerText = QString::fromLatin1(assembler);
};

namespace {

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // the focused one, such as a Browse button. With this off, Enter goes to OK, the button made
    // default.
    b->setAutoDefault(false);
    return b;
}

QRadioButton* option(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Radio buttons exclude each other among siblings, so each pair gets its own group box as parent;
// with a shared parent, choosing an object type would clear the compiler type. The new buttons are
// handed back through on and off.
QGroupBox* optionPair(const char* name, const QString& caption, QRadioButton*& on,
                      const char* onName, const QString& onCaption, QRadioButton*& off,
                      const char* offName, const QString& offCaption, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    on = option(onName, onCaption, frame);
    off = option(offName, offCaption, frame);
    layout->addWidget(on);
    layout->addWidget(off);
    return frame;
}

} // namespace

frmProps::frmProps(Settings& settings, BuildSettings& buildSettings, QWidget* parent)
    : QDialog(parent), settings(settings), buildSettings(buildSettings) {
    setObjectName("frmProps");
    setWindowTitle("Properties");
    setModal(false);

    auto* frmPath = new QGroupBox("Paths", this);
    frmPath->setObjectName("frmPath");
    auto* grid = new QGridLayout(frmPath);
    auto addField = [&](const QString& label, const char* name, const char* browseName,
                        const QString& browseTitle, const QString& usedBy) {
        // The next free row. An empty QGridLayout already counts one row, so the compiler field
        // lands in row 1, its offer in row 2 and the compiler parameters in row 3.
        const int row = grid->rowCount();
        auto* field = new QLineEdit(frmPath);
        field->setObjectName(name);
        // A tool's full path shows whole.
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 60);
        auto* caption = new QLabel(label, frmPath);
        caption->setBuddy(field);
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1);
        if (browseName) {
            QPushButton* b = button(browseName, "Browse...", frmPath);
            grid->addWidget(b, row, 2);
            // field and browseTitle are captured by value because both are gone from the stack by
            // the time the button is clicked.
            connect(b, &QPushButton::clicked, this,
                    [this, field, browseTitle] { browse(field, browseTitle); });
        }
        auto* use = new QLabel(usedBy, frmPath);
        use->setEnabled(false); // a quiet note beside the field
        grid->addWidget(use, row, 3);
        field->setToolTip(QStringLiteral("Used by: ") + usedBy);
        return field;
    };
    const QString both = QStringLiteral("QVM and EXE/DLL builds");
    const QString qvm = QStringLiteral("QVM builds");
    const QString exe = QStringLiteral("EXE/DLL builds");
    txtftppath = addField("Compiler", "txtftppath", "cmdBrowse", "Browse for Compiler", both);
    // Must directly follow its field: rowCount() then gives the row just below it, and the next
    // addField moves on past the offer's row.
    compilerOffer = makeOffer("Compiler", txtftppath, grid->rowCount());
    txtOpts = addField("Compiler Params (Optional)", "txtOpts", nullptr, {}, exe);
    txtSuf = addField("Suffixive Compiler Params (Optional)", "txtSuf", nullptr, {}, exe);
    txtWeb = addField("Q3ASM", "txtWeb", "cmdWBro", "Browse for Q3ASM", qvm);
    assemblerOffer = makeOffer("Assembler", txtWeb, grid->rowCount());
    txtQvmDefines = addField("QVM defines (Optional)", "txtQvmDefines", nullptr, {}, qvm);
    txtQvmDefines->setPlaceholderText(QStringLiteral("for example -DMISSIONPACK"));
    txtEmail = addField("Linker (Optional)", "txtEmail", "cmdEBro", "Browse for Linker", exe);
    txtlparam = addField("Linker Params (Optional)", "txtlparam", nullptr, {}, exe);
    txtRC = addField("RC (Optional)", "txtRC", "cmdRBro", "Browse for LRC", exe);
    txtRCParams = addField("RC Params (Optional)", "txtRCParams", nullptr, {}, exe);
    // Connected only after both offers exist, because updateOffers touches both whichever field
    // has changed.
    connect(txtftppath, &QLineEdit::textChanged, this, &frmProps::updateOffers);
    connect(txtWeb, &QLineEdit::textChanged, this, &frmProps::updateOffers);

    auto* options = new QHBoxLayout;
    options->addWidget(optionPair("Frame1", "Compiler Type", optLCC, "optLCC", "LCC", optOther,
                                  "optOther", "Other", this));
    options->addWidget(
        optionPair("Frame2", "Object Type", optObj, "optObj", ".obj", optO, "optO", ".o", this));
    options->addWidget(
        optionPair("Frame3", "Use Linker?", optYes, "optYes", "Yes", optNo, "optNo", "No", this));

    // Static because the click handlers keep pointers to these presets and run long after the
    // constructor has returned.
    static const Preset q3{"lcc.exe", "q3asm.exe", "", "", ""};
    static const Preset dosExe{"lcc.exe", "", "lcclnk.exe", "", ""};
    static const Preset winExe{"lcc.exe", "", "lcclnk.exe", "-subsystem windows", "lrc.exe"};
    auto* presets = new QHBoxLayout;
    const struct {
        const char* name;
        const char* caption;
        const Preset* preset;
    } presetButtons[] = {{"cmdQ3", "Q3 Default", &q3},
                         {"cmdDOS", "DOS EXE Default", &dosExe},
                         {"cmdWin", "Win EXE Default", &winExe}};
    for (const auto& p : presetButtons) {
        QPushButton* b = button(p.name, p.caption, this);
        presets->addWidget(b);
        const Preset* preset = p.preset;
        connect(b, &QPushButton::clicked, this, [this, preset] {
            // Works on a copy, so a tool found for this click does not stay in the shared preset.
            // The search runs at each click and so notices tools installed while the dialog is
            // open.
            Preset chosen = *preset;
            // The Quake III tools on this system, when there are any.
            const QString compiler = quakeTool(QStringLiteral("q3lcc"));
            const QString assembler = quakeTool(QStringLiteral("q3asm"));
            if (preset == &q3 && !compiler.isEmpty())
                chosen.compilerText = compiler;
            if (preset == &q3 && !assembler.isEmpty())
                chosen.assemblerText = assembler;
            applyPreset(chosen);
        });
    }

    QPushButton* cmdOK = button("cmdOK", "OK", this);
    cmdOK->setDefault(true);
    QPushButton* cmdCancel = button("cmdCancel", "Cancel", this);
    QPushButton* cmdApply = button("cmdApply", "&Apply", this);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cmdOK);
    actions->addWidget(cmdCancel);
    actions->addWidget(cmdApply);
    connect(cmdApply, &QPushButton::clicked, this, &frmProps::storeFields);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Stored before accept(), so that whoever is told of the acceptance already finds the new
        // settings.
        storeFields();
        accept();
    });
    // Esc and the close box reject the dialog too, so all three cancel.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frmPath);
    layout->addLayout(options);
    layout->addLayout(presets);
    layout->addLayout(actions);

    // Comes last because it writes to every field and option button, and these must all exist by
    // then.
    loadFields();
}

void frmProps::loadFields() {
    txtftppath->setText(settings.comPath);
    txtOpts->setText(settings.params);
    txtSuf->setText(settings.sufparam);
    txtWeb->setText(settings.asmPath);
    txtEmail->setText(settings.lnkPath);
    txtlparam->setText(settings.lnkparams);
    txtRC->setText(settings.lrcPath);
    txtRCParams->setText(settings.lrcparams);
    (settings.comLCC ? optLCC : optOther)->setChecked(true);
    (settings.objOBJ ? optObj : optO)->setChecked(true);
    (settings.useLnk ? optYes : optNo)->setChecked(true);
    txtQvmDefines->setText(buildSettings.qvmDefines);
    // setText emits textChanged only when the text differs. An empty stored path leaves the empty
    // field unchanged, so the offers are brought up to date here explicitly.
    updateOffers();
}

void frmProps::storeFields() {
    settings.comPath = txtftppath->text();
    settings.params = txtOpts->text();
    settings.sufparam = txtSuf->text();
    settings.asmPath = txtWeb->text();
    settings.lnkPath = txtEmail->text();
    settings.lnkparams = txtlparam->text();
    settings.lrcPath = txtRC->text();
    settings.lrcparams = txtRCParams->text();
    // One button per pair is enough: loadFields has checked one of the two, and they exclude each
    // other.
    settings.comLCC = optLCC->isChecked();
    settings.objOBJ = optObj->isChecked();
    settings.useLnk = optYes->isChecked();
    buildSettings.qvmDefines = txtQvmDefines->text();
}

// Changes the widgets only, so Cancel still drops a preset. The two parameter fields for which a
// preset has no value are cleared, while the QVM defines stay. New compiler or assembler text also
// refreshes the offers through textChanged.
void frmProps::applyPreset(const Preset& preset) {
    txtftppath->setText(preset.compilerText);
    txtOpts->clear();
    txtWeb->setText(preset.assemblerText);
    txtEmail->setText(preset.linker);
    txtlparam->setText(preset.linkerParams);
    txtRC->setText(preset.resourceCompiler);
    txtRCParams->clear();
}

void frmProps::browse(QLineEdit* field, const QString& title) {
    const QString chosen = platform::browseForProgram(this, title);
    // An empty result means no program was chosen, and the field keeps its text.
    if (!chosen.isEmpty())
        field->setText(chosen);
}

frmProps::Offer frmProps::makeOffer(const char* name, QLineEdit* field, int row) {
    // The cast relies on the field's parent being the Paths group box, whose layout is the grid. A
    // field placed under another kind of layout would break it.
    auto* grid = static_cast<QGridLayout*>(field->parentWidget()->layout());
    Offer o{new QLabel(field->parentWidget()), button("", "Use", field->parentWidget())};
    o.label->setObjectName(QStringLiteral("lbl%1Offer").arg(name));
    o.use->setObjectName(QStringLiteral("cmd%1Offer").arg(name));
    grid->addWidget(o.label, row, 1);
    grid->addWidget(o.use, row, 2);
    o.label->hide();
    o.use->hide();
    // The tool comes from the property that offer() sets, not from the label's wording. Setting
    // the field runs updateOffers again, which hides the row once the new text names a usable
    // tool.
    connect(o.use, &QPushButton::clicked, this,
            [o, field] { field->setText(o.use->property("tool").toString()); });
    return o;
}

void frmProps::updateOffers() {
    offer(compilerOffer, txtftppath, QStringLiteral("q3lcc"));
    offer(assemblerOffer, txtWeb, QStringLiteral("q3asm"));
}

void frmProps::offer(const Offer& o, QLineEdit* field, const QString& toolName) {
    const QString path = qEnvironmentVariable("PATH");
    // The search runs only when the field's tool is missing. With "lcc.exe" in the field, no lcc
    // on PATH but q3lcc there, found is "q3lcc"; taking the offer makes toolExists true, found
    // becomes empty and the row hides.
    const QString found =
        modbuild::toolExists(field->text(), path) ? QString() : quakeTool(toolName);
    const bool shown = !found.isEmpty() && found != field->text();
    if (shown) {
        // Once offered, the row keeps its place, so the fields below do not
        // move under the pointer when the offer is taken.
        for (QWidget* w : {static_cast<QWidget*>(o.label), static_cast<QWidget*>(o.use)}) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }
        // findQuakeTool returns the bare name for a tool found on PATH and a full path for one
        // found beside another tool, so this comparison tells the two apart.
        o.label->setText(found == toolName
                             ? QStringLiteral("Not found; %1 is on the PATH.").arg(toolName)
                             : QStringLiteral("Not found; %1 is at %2.").arg(toolName, found));
        o.use->setProperty("tool", found);
    }
    o.label->setVisible(shown);
    o.use->setVisible(shown);
}

// Only where the tools have those names: Windows keeps its lcc.exe.
QString frmProps::quakeTool(const QString& name) const {
#ifdef Q_OS_WIN
    Q_UNUSED(name);
    return {};
#else
    // Searches beside the stored paths, not the text being edited, so a newly typed folder counts
    // only after Apply. A stored q3asm path can lead to the q3lcc in the same folder, and the
    // other way round.
    return modbuild::findQuakeTool(name, {settings.comPath, settings.asmPath},
                                   qEnvironmentVariable("PATH"));
#endif
}
