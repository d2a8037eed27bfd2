#include "search/frmReplace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmReplace::frmReplace(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReplace"));
    setWindowTitle(QStringLiteral("Replace"));
    auto* grid = new QGridLayout(this);
    const auto field = [&](const QString& caption, const char* name, int row) {
        auto* label = new QLabel(caption, this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(240);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    findText = field(QStringLiteral("Fi&nd what:"), "txtFind", 0);
    replaceText = field(QStringLiteral("Re&place with:"), "txtReplace", 1);
    matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    matchCase->setObjectName(QStringLiteral("chkMatchCase"));
    wholeWord = new QCheckBox(QStringLiteral("&Whole word"), this);
    wholeWord->setObjectName(QStringLiteral("chkWholeWord"));
    grid->addWidget(matchCase, 2, 1);
    grid->addWidget(wholeWord, 3, 1);

    auto* buttons = new QVBoxLayout;
    findNextButton = button(QStringLiteral("&Find Next"), "cmdFindNext", this);
    findNextButton->setDefault(true);
    replaceButton = button(QStringLiteral("&Replace"), "cmdReplace", this);
    replaceAllButton = button(QStringLiteral("Replace &All"), "cmdReplaceAll", this);
    QPushButton* closeButton = button(QStringLiteral("Close"), "cmdClose", this);
    for (QPushButton* b : {findNextButton, replaceButton, replaceAllButton, closeButton})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 5, 1);

    connect(findNextButton, &QPushButton::clicked, this, &frmReplace::findNextRequested);
    connect(replaceButton, &QPushButton::clicked, this, &frmReplace::replaceRequested);
    connect(replaceAllButton, &QPushButton::clicked, this, &frmReplace::replaceAllRequested);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

search::SearchOptions frmReplace::options() const {
    return search::SearchOptions{matchCase->isChecked(), wholeWord->isChecked()};
}
