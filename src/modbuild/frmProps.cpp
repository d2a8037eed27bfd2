#include "modbuild/frmProps.h"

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
};

namespace {

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QRadioButton* option(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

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

frmProps::frmProps(Settings& settings, QWidget* parent) : QDialog(parent), settings(settings) {
    setObjectName("frmProps");
    setWindowTitle("Properties");
    setModal(false);

    auto* frmPath = new QGroupBox("Paths", this);
    frmPath->setObjectName("frmPath");
    auto* grid = new QGridLayout(frmPath);
    auto addField = [&](const QString& label, const char* name, const char* browseName,
                        const QString& browseTitle) {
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
            connect(b, &QPushButton::clicked, this,
                    [this, field, browseTitle] { browse(field, browseTitle); });
        }
        return field;
    };
    txtftppath = addField("Compiler", "txtftppath", "cmdBrowse", "Browse for Compiler");
    txtOpts = addField("Compiler Params (Optional)", "txtOpts", nullptr, {});
    txtSuf = addField("Suffixive Compiler Params (Optional)", "txtSuf", nullptr, {});
    txtWeb = addField("Q3ASM", "txtWeb", "cmdWBro", "Browse for Q3ASM");
    txtEmail = addField("Linker (Optional)", "txtEmail", "cmdEBro", "Browse for Linker");
    txtlparam = addField("Linker Params (Optional)", "txtlparam", nullptr, {});
    txtRC = addField("RC (Optional)", "txtRC", "cmdRBro", "Browse for LRC");
    txtRCParams = addField("RC Params (Optional)", "txtRCParams", nullptr, {});

    auto* options = new QHBoxLayout;
    options->addWidget(optionPair("Frame1", "Compiler Type", optLCC, "optLCC", "LCC", optOther,
                                  "optOther", "Other", this));
    options->addWidget(
        optionPair("Frame2", "Object Type", optObj, "optObj", ".obj", optO, "optO", ".o", this));
    options->addWidget(
        optionPair("Frame3", "Use Linker?", optYes, "optYes", "Yes", optNo, "optNo", "No", this));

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
        connect(b, &QPushButton::clicked, this, [this, preset] { applyPreset(*preset); });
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
    settings.comLCC = optLCC->isChecked();
    settings.objOBJ = optObj->isChecked();
    settings.useLnk = optYes->isChecked();
}

void frmProps::applyPreset(const Preset& preset) {
    txtftppath->setText(preset.compiler);
    txtOpts->clear();
    txtWeb->setText(preset.assembler);
    txtEmail->setText(preset.linker);
    txtlparam->setText(preset.linkerParams);
    txtRC->setText(preset.resourceCompiler);
    txtRCParams->clear();
}

void frmProps::browse(QLineEdit* field, const QString& title) {
    const QString chosen = platform::browseForProgram(this, title);
    if (!chosen.isEmpty())
        field->setText(chosen);
}
