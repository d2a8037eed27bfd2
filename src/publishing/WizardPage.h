#pragma once

#include "publishing/PackageOffer.h"
#include "settings/Settings.h"

#include <QWidget>
#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace publishing {

// One page of the Mod Publishing Wizard: a window of its own, owned by the
// window given (it stays above that one). The pages with a path box read
// their setting when they load and store the box, trimmed, when they close,
// however they are closed, unless it is empty or names the program that
// just failed to start. Escape cancels; Enter goes to the next page, or
// finishes on the last.
class WizardPage : public QWidget {
    Q_OBJECT
public:
    // open shows the page of that index and answers it.
    using OpenPage = std::function<QWidget*(int index)>;
    WizardPage(int index, Settings& settings, OpenPage open, QWidget* owner = nullptr);

    int index() const { return pageIndex; }
    // A button that writes the mod's package, with a line that names the
    // file written (or says why none was).
    void offerPackaging(PackageMod packageMod);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void cmdBrowse_Click();
    void cmdExec_Click();
    void cmdBack_Click();
    void cmdNext_Click();
    void cmdCancel_Click();

    int pageIndex;
    Settings& settings;
    OpenPage open;
    QString pathText() const;

    QVBoxLayout* body = nullptr;
    QLineEdit* pathBox = nullptr;
    QString failedPath;
};

} // namespace publishing
