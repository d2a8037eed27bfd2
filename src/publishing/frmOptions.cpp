#include "publishing/frmOptions.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmOptions::frmOptions(Settings& settings, QWidget* parent,
                       const std::vector<commands::OptionsPage*>& otherPages)
    : QDialog(parent), toolPaths(settings) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);

    pages.push_back(&toolPaths);
    pages.insert(pages.end(), otherPages.begin(), otherPages.end());
    made.assign(pages.size(), false);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabOptions"));
    for (commands::OptionsPage* page : pages) {
        auto* holder = new QWidget;
        new QVBoxLayout(holder);
        tabs->addTab(holder, page->title());
    }
    showPage(0);
    connect(tabs, &QTabWidget::currentChanged, this, &frmOptions::showPage);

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
        if (cmdApply_Click())
            accept();
    });
    // Esc rejects the dialog as Cancel does.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] {
        for (size_t i = 0; i < pages.size(); ++i)
            if (made[i])
                pages[i]->discard();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(actions);
}

frmOptions::~frmOptions() = default;

void frmOptions::showPage(int index) {
    if (index < 0 || size_t(index) >= pages.size() || made[size_t(index)])
        return;
    made[size_t(index)] = true;
    QWidget* holder = tabs->widget(index);
    holder->layout()->addWidget(pages[size_t(index)]->createPage(holder));
}

bool frmOptions::cmdApply_Click() {
    for (size_t i = 0; i < pages.size(); ++i) {
        if (made[i] && !pages[i]->apply()) {
            tabs->setCurrentIndex(int(i));
            return false;
        }
    }
    return true;
}
