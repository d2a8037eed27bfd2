#pragma once

#include "publishing/PackageOffer.h"
#include "settings/Settings.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace commands {
class CommandRegistry;
class OptionsPages;
} // namespace commands
namespace publishing {
class WizardPage;
}

// The publishing wizard and the tool paths dialog. The wizard's pages are
// windows of their own, one open at a time.
class PublishingCommands : public QObject {
    Q_OBJECT
public:
    // Options shows the tool paths and then otherPages, as they are when it
    // opens.
    PublishingCommands(QWidget& dialogParent, Settings& settings,
                       const commands::OptionsPages& otherPages, QObject* parent = nullptr);
    ~PublishingCommands() override;

    // Adds Publish Mod and Tools > Options.
    void registerCommands(commands::CommandRegistry& registry);

    // The first page, which asks for the mod compressed, offers this.
    void setPackageMod(publishing::PackageMod packageMod) { this->packageMod = packageMod; }

    // Shows the wizard's first page, or brings forward the page that is open.
    void mnuBuildUpload_Click();
    // The Options dialog, modal over the main window.
    void mnuToolsOptions_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* showPage(int index);

    QWidget& dialogParent;
    Settings& settings;
    const commands::OptionsPages& otherPages;
    QPointer<publishing::WizardPage> current;
    publishing::PackageMod packageMod;
};
