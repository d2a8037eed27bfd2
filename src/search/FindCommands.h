#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class srcText;

namespace documents {
class DocumentHost;
}

// Find and Find Again in the active document.
class FindCommands : public QObject {
    Q_OBJECT
public:
    // The find box fndText: Enter in it finds.
    FindCommands(QComboBox& fndText, documents::DocumentHost& documents, QObject* parent = nullptr);

    void cmdFind_Click();
    void mnuEditFA_Click();

    // The text of the last search made with the find box.
    const QString& LastFindText() const { return lastFindText; }

private:
    // The editor of the active document window, or null.
    srcText* activeCode() const;
    QString boxText() const;
    void addToList(const QString& text);

    QComboBox& fndText;
    documents::DocumentHost& documents;
    QString lastFindText;
};
