/*
 * Asks for a line number in a small dialog built in code and checks the text only when the user
 * confirms. The constructor fills the field with the current line and wires the buttons.
 * Confirming runs accept(), which has documents::lineRequest judge the text, then either shows the
 * problem it returns and stays open, or stores the line and closes. The stored line stays 0 until
 * then.
 */
#include "documents/frmGoToLine.h"

#include "documents/CaretPlace.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>

frmGoToLine::frmGoToLine(int currentLine, int lineCount, bool moreToCome, QWidget* parent)
    : QDialog(parent), lineCount(lineCount), moreToCome(moreToCome) {
    setObjectName(QStringLiteral("frmGoToLine"));
    setWindowTitle(QStringLiteral("Go to Line"));
    auto* layout = new QVBoxLayout(this);
    const QString range = moreToCome ? QStringLiteral("&Line number (1 - %1, more to come):")
                                     : QStringLiteral("&Line number (1 - %1):");
    auto* label = new QLabel(range.arg(lineCount), this);
    label->setObjectName(QStringLiteral("lblRange"));
    lineText = new QLineEdit(QString::number(currentLine), this);
    lineText->setObjectName(QStringLiteral("txtLine"));
    lineText->selectAll();
    // With the label as its buddy, the field takes the focus on the label's mnemonic, Alt+L.
    label->setBuddy(lineText);
    problem = new QLabel(this);
    problem->setObjectName(QStringLiteral("lblProblem"));
    problem->setStyleSheet(QStringLiteral("color: #b00000;"));
    problem->hide();
    auto* buttons = new QDialogButtonBox(this);
    goButton = buttons->addButton(QStringLiteral("&Go To"), QDialogButtonBox::AcceptRole);
    goButton->setObjectName(QStringLiteral("cmdGo"));
    goButton->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(label);
    layout->addWidget(lineText);
    layout->addWidget(problem);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmGoToLine::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textEdited fires for the user's typing only, so a refusal stays readable until the text is
    // changed.
    connect(lineText, &QLineEdit::textEdited, problem, &QLabel::hide);
}

void frmGoToLine::accept() {
    // While text is still arriving, lineCount is no real end, so INT_MAX takes its place as the
    // upper bound.
    const documents::LineRequest request =
        documents::lineRequest(lineText->text(), moreToCome ? INT_MAX : lineCount);
    if (!request.ok) {
        problem->setText(request.problem);
        problem->show();
        lineText->setFocus();
        lineText->selectAll();
        return;
    }
    chosen = request.line;
    QDialog::accept();
}
