#include "publishing/frmOptions.h"

#include "platform/ExecutableFilter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmOptions::frmOptions(Settings& settings, QWidget* parent) : QDialog(parent), settings(settings) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Paths"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    auto addRow = [&](const QString& caption, const char* name, const char* browseName,
                      const QString& browseTitle) {
        const int row = grid->rowCount();
        auto* field = new QLineEdit(frame);
        field->setObjectName(QLatin1String(name));
        field->setMinimumWidth(280);
        auto* label = new QLabel(caption, frame);
        label->setBuddy(field);
        QPushButton* browseButton = button(browseName, QStringLiteral("Browse..."), frame);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(browseButton, row, 2);
        connect(browseButton, &QPushButton::clicked, this,
                [this, field, browseTitle] { browse(field, browseTitle); });
        return field;
    };
    txtftppath = addRow(QStringLiteral("FTP Client Path"), "txtftppath", "cmdBrowse",
                        QStringLiteral("Browse for FTP Client"));
    txtWeb = addRow(QStringLiteral("Web Browser Path"), "txtWeb", "cmdWBro",
                    QStringLiteral("Browse for Web Browser"));
    txtEmail = addRow(QStringLiteral("Email Client Path"), "txtEmail", "cmdEBro",
                      QStringLiteral("Browse for Email Client"));

    QPushButton* cmdOK = button("cmdOK", QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    QPushButton* cmdCancel = button("cmdCancel", QStringLiteral("Cancel"), this);
    QPushButton* cmdApply = button("cmdApply", QStringLiteral("&Apply"), this);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cmdOK);
    actions->addWidget(cmdCancel);
    actions->addWidget(cmdApply);
    connect(cmdApply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        cmdApply_Click();
        accept();
    });
    // Esc rejects the dialog as Cancel does.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(actions);
    Form_Load();
}

void frmOptions::Form_Load() {
    txtftppath->setText(settings.ftpPath);
    txtWeb->setText(settings.webPath);
    txtEmail->setText(settings.emaPath);
}

void frmOptions::cmdApply_Click() {
    settings.ftpPath = txtftppath->text();
    settings.webPath = txtWeb->text();
    settings.emaPath = txtEmail->text();
}

void frmOptions::browse(QLineEdit* field, const QString& title) {
    const QString chosen = platform::browseForProgram(this, title);
    if (!chosen.isEmpty())
        field->setText(chosen);
}
