/*
 * Builds the Options tab where three program paths are typed or browsed for, and writes them to
 * the settings it holds by reference. createPage fills the boxes and keeps pointers to them;
 * browse changes just a box, so nothing reaches the settings until apply copies all three texts.
 */
#include "publishing/ToolPathsPage.h"

#include "platform/ExecutableFilter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString ToolPathsPage::title() const {
    return QStringLiteral("&Tool Paths");
}

QWidget* ToolPathsPage::createPage(QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("Paths"), parent);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    // Adds one row and answers its box. The click handler captures box and title by value because
    // it runs after this function has returned.
    auto addRow = [&](const QString& caption, const char* name, const char* browseName,
                      const QString& browseTitle, const QString& value) {
        // Read before the row's widgets go in, so each call lands below the row made before.
        const int row = grid->rowCount();
        auto* field = new QLineEdit(value, frame);
        field->setObjectName(QLatin1String(name));
        field->setMinimumWidth(280);
        auto* label = new QLabel(caption, frame);
        label->setBuddy(field);
        auto* browseButton = new QPushButton(QStringLiteral("Browse..."), frame);
        browseButton->setObjectName(QLatin1String(browseName));
        browseButton->setAutoDefault(false);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(browseButton, row, 2);
        QObject::connect(browseButton, &QPushButton::clicked, field,
                         [this, field, browseTitle] { browse(field, browseTitle); });
        return field;
    };
    txtftppath = addRow(QStringLiteral("FTP Client Path"), "txtftppath", "cmdBrowse",
                        QStringLiteral("Browse for FTP Client"), settings.ftpPath);
    txtWeb = addRow(QStringLiteral("Web Browser Path"), "txtWeb", "cmdWBro",
                    QStringLiteral("Browse for Web Browser"), settings.webPath);
    txtEmail = addRow(QStringLiteral("Email Client Path"), "txtEmail", "cmdEBro",
                      QStringLiteral("Browse for Email Client"), settings.emaPath);
    return frame;
}

// The pointers are null until createPage has run and again once the boxes are destroyed; the
// settings then stay as they are and the page does not refuse. Texts are stored as typed,
// untrimmed.
bool ToolPathsPage::apply() {
    if (!txtftppath || !txtWeb || !txtEmail)
        return true;
    settings.ftpPath = txtftppath->text();
    settings.webPath = txtWeb->text();
    settings.emaPath = txtEmail->text();
    return true;
}

void ToolPathsPage::browse(QLineEdit* field, const QString& title) {
    const QString chosen = platform::browseForProgram(field->window(), title);
    if (!chosen.isEmpty())
        field->setText(chosen);
}
