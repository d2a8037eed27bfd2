#include "publishing/WizardPage.h"

#include "platform/Dialogs.h"
#include "platform/ExecutableFilter.h"
#include "platform/ProcessStart.h"
#include "platform/ProgramCheck.h"
#include "publishing/WizardPages.h"
#include "publishing/WizardPicture.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace publishing {

namespace {

// Enter on a button that has the focus presses that button.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true);
    return b;
}

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

WizardPage::WizardPage(int index, Settings& settings, OpenPage open, QWidget* owner)
    : QWidget(owner, Qt::Dialog), pageIndex(index), settings(settings), open(std::move(open)) {
    const WizardPageText& page = wizardPage(index);
    const bool first = index == 0;
    const bool last = index == kWizardPages - 1;
    setObjectName(QLatin1String(page.formName));
    setWindowTitle(QLatin1String(kWizardCaption));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(wizardPicture());
    picture->setAlignment(Qt::AlignTop);

    body = new QVBoxLayout;
    QLabel* Label1 = label("Label1", page.label1, this);
    body->addWidget(Label1);
    if (!first) {
        QFont bold = Label1->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.3);
        Label1->setFont(bold);
        body->addWidget(label("Label2", page.label2, this));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    if (page.pathBox) {
        auto* row = new QGridLayout;
        pathBox = new QLineEdit(this);
        pathBox->setObjectName(QLatin1String(page.pathBox));
        QLabel* Label3 = label("Label3", QLatin1Char('&') + QLatin1String(page.pathLabel), this);
        Label3->setBuddy(pathBox);
        QPushButton* cmdBrowse = button("cmdBrowse", QStringLiteral("B&rowse..."), this);
        QPushButton* cmdExec = button("cmdExec", QStringLiteral("E&xecute"), this);
        row->addWidget(Label3, 0, 0, 1, 3);
        row->addWidget(pathBox, 1, 0);
        row->addWidget(cmdBrowse, 1, 1);
        row->addWidget(cmdExec, 1, 2);
        body->addLayout(row);
        connect(cmdBrowse, &QPushButton::clicked, this, &WizardPage::cmdBrowse_Click);
        connect(cmdExec, &QPushButton::clicked, this, &WizardPage::cmdExec_Click);
    }
    if (!first) {
        QPushButton* cmdBack = button("cmdBack", QStringLiteral("< &Back"), this);
        buttons->addWidget(cmdBack);
        connect(cmdBack, &QPushButton::clicked, this, &WizardPage::cmdBack_Click);
    }
    QPushButton* cmdNext = nullptr;
    if (!last) {
        cmdNext = button("cmdNext", QStringLiteral("&Next >"), this);
        buttons->addWidget(cmdNext);
        connect(cmdNext, &QPushButton::clicked, this, &WizardPage::cmdNext_Click);
    }
    QPushButton* cmdCancel =
        button("cmdCancel", last ? QStringLiteral("&Finish") : QStringLiteral("&Cancel"), this);
    buttons->addWidget(cmdCancel);
    connect(cmdCancel, &QPushButton::clicked, this, &WizardPage::cmdCancel_Click);
    // Without a box to type in, the keyboard starts on the button Enter
    // stands for (else Enter on the last page would press Back).
    if (!pathBox)
        (cmdNext ? cmdNext : cmdCancel)->setFocus();
    body->addStretch();
    body->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(body, 1);
    resize(560, sizeHint().height());
    Form_Load();
}

void WizardPage::offerPackaging(PackageMod packageMod) {
    QPushButton* cmdPackage = button("cmdPackage", QStringLiteral("&Package Mod"), this);
    cmdPackage->setAutoDefault(false);
    QLabel* lblPackage = label("lblPackage", QString(), this);
    auto* row = new QHBoxLayout;
    row->addWidget(cmdPackage);
    row->addWidget(lblPackage, 1);
    // Above the stretch and the page's buttons.
    body->insertLayout(body->count() - 2, row);
    connect(cmdPackage, &QPushButton::clicked, this, [lblPackage, packageMod] {
        const PackageOutcome outcome = packageMod();
        lblPackage->setText(outcome.message.isEmpty() ? QStringLiteral("No package was written.")
                                                      : outcome.message);
        lblPackage->setStyleSheet(outcome.written ? QString() : QStringLiteral("color: #c00000"));
    });
}

void WizardPage::Form_Load() {
    if (pathBox)
        pathBox->setText(settings.*wizardPage(pageIndex).setting);
}

QString WizardPage::pathText() const {
    return pathBox ? pathBox->text().trimmed() : QString();
}

void WizardPage::Form_Unload() {
    const QString path = pathText();
    if (!path.isEmpty() && path != failedPath)
        settings.*wizardPage(pageIndex).setting = path;
}

void WizardPage::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void WizardPage::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    if (modifiers == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (pageIndex == kWizardPages - 1)
            cmdCancel_Click();
        else
            cmdNext_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WizardPage::cmdBrowse_Click() {
    const QString chosen =
        platform::browseForProgram(this, QLatin1String(wizardPage(pageIndex).browseTitle));
    if (!chosen.isEmpty())
        pathBox->setText(chosen);
}

// A program that cannot start is reported on this page, which stays, and
// its path is not stored.
void WizardPage::cmdExec_Click() {
    const QString program = pathText();
    if (program.isEmpty())
        return;
    QString reason = platform::whyNotAProgram(program);
    if (reason.isEmpty()) {
        // The whole box names the program: no arguments, no shell.
        const platform::StartResult started = platform::startDetached(program, {}, QString());
        if (started.started) {
            failedPath.clear();
            open(pageIndex + 1);
            close();
            return;
        }
        reason = started.error;
    }
    failedPath = program;
    platform::dialogs().messageBox(
        this, QStringLiteral("The program could not be started. %1").arg(reason),
        platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QLatin1String(kWizardCaption));
}

void WizardPage::cmdBack_Click() {
    open(pageIndex - 1);
    close();
}

void WizardPage::cmdNext_Click() {
    open(pageIndex + 1);
    close();
}

void WizardPage::cmdCancel_Click() {
    close();
}

} // namespace publishing
