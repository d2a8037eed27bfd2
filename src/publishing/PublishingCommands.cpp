#include "publishing/PublishingCommands.h"

#include "commands/CommandTable.h"
#include "commands/OptionsPage.h"
#include "publishing/WizardPage.h"
#include "publishing/frmOptions.h"

#include <QEvent>
#include <QPoint>
#include <QRect>
#include <QWidget>

PublishingCommands::PublishingCommands(QWidget& dialogParent, Settings& settings,
                                       const commands::OptionsPages& otherPages, QObject* parent)
    : QObject(parent), dialogParent(dialogParent), settings(settings), otherPages(otherPages) {
    // A page still open when the main window closes stores its path before
    // the settings are written.
    dialogParent.installEventFilter(this);
}

PublishingCommands::~PublishingCommands() {
    delete current.data();
}

void PublishingCommands::registerCommands(commands::CommandRegistry& registry) {
    commands::addCommands<PublishingCommands>(
        registry, *this,
        {
            {"mnuBuildUpload", "&Publish Mod...", &PublishingCommands::mnuBuildUpload_Click},
            {"mnuToolsOptions", "&Options...", &PublishingCommands::mnuToolsOptions_Click},
        });
}

bool PublishingCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &dialogParent && event->type() == QEvent::Close && current &&
        current->isVisible())
        current->close();
    return QObject::eventFilter(watched, event);
}

// Every page shows where the one it follows was, the first over the main
// window's middle.
QWidget* PublishingCommands::showPage(int index) {
    QWidget* leaving = current;
    auto* page = new publishing::WizardPage(
        index, settings, [this](int other) { return showPage(other); }, &dialogParent);
    current = page;
    if (index == 0 && packageMod)
        page->offerPackaging(packageMod);
    if (leaving) {
        page->move(leaving->pos());
    } else {
        const QRect owner = dialogParent.frameGeometry();
        page->move(owner.center() - QPoint(page->width() / 2, page->height() / 2));
    }
    page->show();
    page->activateWindow();
    return page;
}

void PublishingCommands::mnuBuildUpload_Click() {
    if (current && current->isVisible()) {
        current->raise();
        current->activateWindow();
        return;
    }
    showPage(0);
}

void PublishingCommands::mnuToolsOptions_Click() {
    frmOptions form(settings, &dialogParent, otherPages.all());
    form.exec();
}
