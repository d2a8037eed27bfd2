#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace commands {

// A page of Tools > Options, given by the subsystem whose settings it shows.
// The dialog makes the page's controls each time it opens.
class OptionsPage {
public:
    virtual ~OptionsPage() = default;
    // The tab's caption, with its access key: "&Editor".
    virtual QString title() const = 0;
    // The page's controls, filled from the settings in effect.
    virtual QWidget* createPage(QWidget* parent) = 0;
    // OK: takes the values into effect (and into the settings store where
    // the page's settings are kept there). False refuses them: the page has
    // said why on itself and the dialog stays open.
    virtual bool apply() = 0;
    // The dialog closes without OK; the page's controls are gone after this.
    virtual void discard() {}
};

// The pages in the order the dialog shows them. Pages are owned by the
// subsystems that add them and outlive the dialog.
class OptionsPages {
public:
    void add(OptionsPage& page) { pages.push_back(&page); }
    const std::vector<OptionsPage*>& all() const { return pages; }

private:
    std::vector<OptionsPage*> pages;
};

} // namespace commands
