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

// Find and Find Again in the active document.
class FindCommands : public QObject {
    Q_OBJECT
public:
    // The find box fndText: Enter in it finds, Escape goes back to the
    // active document.
    FindCommands(QComboBox& fndText, documents::DocumentHost& documents, QObject* parent = nullptr);

    // Adds the find box's Find, Find Again and the key to the find box.
    void registerCommands(commands::CommandRegistry& registry);

    void cmdFind_Click();
    void mnuEditFA_Click();
    // The keyboard goes to the find box, its text selected.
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

    QComboBox& fndText;
    documents::DocumentHost& documents;
    QString lastFindText;
};
