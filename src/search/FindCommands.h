#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class srcText;

namespace commands {
class CommandRegistry;
}
namespace documents {
class DocumentHost;
}
namespace search {
class SearchStatus;
}

// Find, Find Again and Find Previous in the active document, from the find
// box; nothing found is said in the status bar.
class FindCommands : public QObject {
    Q_OBJECT
public:
    // The find box fndText: Enter in it finds, Escape goes back to the
    // active document.
    FindCommands(QComboBox& fndText, documents::DocumentHost& documents,
                 search::SearchStatus& status, QObject* parent = nullptr);

    // Adds the find box's Find, Find Again, Find Previous and the key to the
    // find box.
    void registerCommands(commands::CommandRegistry& registry);

    void cmdFind_Click();
    // F3: the text now in the box (the last one when the box is empty),
    // forward from just after the selection's start.
    void mnuEditFA_Click();
    // Shift+F3: the same text, backward from just before the selection.
    void findPrevious();
    // Ctrl+F: the keyboard to the box, its text selected, with a selection
    // within one line as its text.
    void goToFindBox();

    // The text of the last search made with the find box.
    const QString& LastFindText() const { return lastFindText; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The editor of the active document window, or null.
    srcText* activeCode() const;
    QString boxText() const;
    void addToList(const QString& text);
    // F3 and Shift+F3's text, listed when new; empty when there is none.
    QString againText();
    void tellNotFound(const QString& text, bool found);

    QComboBox& fndText;
    documents::DocumentHost& documents;
    search::SearchStatus& status;
    QString lastFindText;
};
