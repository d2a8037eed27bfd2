#include "search/frmFnF.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Enter and Esc reach neither button.
QPushButton* plainButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

frmFnF::frmFnF(QWidget* parent) : QMdiSubWindow(parent) {
    setObjectName(QStringLiteral("frmFnF"));
    setWindowTitle(QStringLiteral("Find in Files"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    auto* label = new QLabel(QStringLiteral("Find What: "), body);
    label->setObjectName(QStringLiteral("Label1"));
    findText = new QLineEdit(body);
    findText->setObjectName(QStringLiteral("txtFind"));
    findText->setMinimumWidth(220);
    label->setBuddy(findText);
    findButton = plainButton(QStringLiteral("Find in Files"), "cmdFind", body);
    cancelButton = plainButton(QStringLiteral("Cancel"), "cmdCancel", body);
    grid->addWidget(label, 0, 0);
    grid->addWidget(findText, 0, 1, 1, 2);
    grid->addWidget(findButton, 1, 1);
    grid->addWidget(cancelButton, 1, 2);
    setWidget(body);

    connect(findButton, &QPushButton::clicked, this, &frmFnF::cmdFind_Click);
    // Enter in the box searches, as the button does.
    connect(findText, &QLineEdit::returnPressed, this, &frmFnF::cmdFind_Click);
    connect(cancelButton, &QPushButton::clicked, this, &frmFnF::cmdCancel_Click);
}

void frmFnF::cmdFind_Click() {
    Q_EMIT findRequested(findText->text());
    close();
}

void frmFnF::cmdCancel_Click() {
    close();
}
