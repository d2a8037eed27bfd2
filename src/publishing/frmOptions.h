#pragma once

#include "publishing/ToolPathsPage.h"

#include <QDialog>
#include <vector>

class QTabWidget;

// "Options": its pages in tabs, the tool paths first, then the pages the
// other subsystems give. Each page is made when its tab is first shown and
// reads the settings then; Apply and OK take every page made into effect (OK
// stays open when a page refuses, on that page); Cancel, Esc and the close
// box take nothing more.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(Settings& settings, QWidget* parent = nullptr,
                        const std::vector<commands::OptionsPage*>& otherPages = {});
    ~frmOptions() override;

private:
    void showPage(int index);
    bool cmdApply_Click();

    ToolPathsPage toolPaths;
    std::vector<commands::OptionsPage*> pages;
    std::vector<bool> made;
    QTabWidget* tabs;
};
