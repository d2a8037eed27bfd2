/*
 * Lets the user choose which clangd runs. createPage() fills the field from the settings, and
 * apply() checks the text before it stores it and hands it to the session. A refused program
 * changes neither of them.
 */
#include "codeintel/CodeOptionsPage.h"

#include "codeintel/ClangdSession.h"
#include "platform/ExecutableFilter.h"
#include "settings/CodeSettings.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace codeintel {

namespace {

// A name without a folder is looked for on PATH, as the server is started.
bool isProgram(const QString& program) {
    if (!program.contains(QLatin1Char('/')))
        return !QStandardPaths::findExecutable(program).isEmpty();
    // A path with a slash is tested as it stands, a relative one from the current folder. isFile()
    // is needed because folders usually carry the execute permission too.
    const QFileInfo file(program);
    return file.isFile() && file.isExecutable();
}

} // namespace

CodeOptionsPage::CodeOptionsPage(CodeSettings& settings, ClangdSession& session)
    : settings(settings), session(session) {}

QString CodeOptionsPage::title() const {
    return QStringLiteral("&Code Intelligence");
}

QWidget* CodeOptionsPage::createPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    txtClangd = new QLineEdit(settings.clangdProgram, page);
    txtClangd->setObjectName(QStringLiteral("txtClangd"));
    const QString onPath = ClangdSession::programOnPath();
    // Shows what an empty field would run at present.
    txtClangd->setPlaceholderText(onPath.isEmpty() ? QStringLiteral("none found on PATH") : onPath);
    auto* browse = new QPushButton(QStringLiteral("Browse..."), page);
    browse->setObjectName(QStringLiteral("cmdClangdBrowse"));
    // Otherwise Enter in the dialog could press Browse instead of the dialog's own default button.
    browse->setAutoDefault(false);
    // Tied to txtClangd, so the connection ends with the field it fills. The lambda also uses
    // this, which must live as long as the field.
    QObject::connect(browse, &QPushButton::clicked, txtClangd, [this] {
        const QString chosen =
            platform::browseForProgram(txtClangd->window(), QStringLiteral("Browse for clangd"));
        // Empty when nothing was chosen; the text typed so far then stays.
        if (!chosen.isEmpty())
            txtClangd->setText(chosen);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(txtClangd);
    row->addWidget(browse);
    auto* label = new QLabel(QStringLiteral("c&langd program"), page);
    // With the buddy set, the label's Alt+L moves the focus to the field.
    label->setBuddy(txtClangd);
    form->addRow(label, row);
    column->addLayout(form);
    auto* note = new QLabel(QStringLiteral("Empty: the clangd found on PATH."), page);
    column->addWidget(note);
    lblProblem = new QLabel(page);
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setWordWrap(true);
    lblProblem->setStyleSheet(QStringLiteral("color: #c00000"));
    // Hidden until apply() has something to refuse.
    lblProblem->hide();
    column->addWidget(lblProblem);
    column->addStretch();
    return page;
}

bool CodeOptionsPage::apply() {
    // With no field there is nothing to check or store, which counts as success.
    if (!txtClangd)
        return true;
    // Text of blanks only becomes empty and so means the clangd on PATH. An empty field is
    // accepted even if none is found there.
    const QString program = txtClangd->text().trimmed();
    if (!program.isEmpty() && !isProgram(program)) {
        lblProblem->setText(QStringLiteral("No program %1: give clangd's full path, or leave "
                                           "the field empty for the clangd on PATH.")
                                .arg(program));
        lblProblem->show();
        txtClangd->setFocus();
        return false;
    }
    // Takes away the message of an earlier refused attempt.
    lblProblem->hide();
    settings.clangdProgram = program;
    session.useProgram(program);
    return true;
}

} // namespace codeintel
