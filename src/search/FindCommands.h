#pragma once

#include <QObject>
#include <QString>

class frmMain;
class srcText;

// Find and Find Again in the active document.
class FindCommands : public QObject {
    Q_OBJECT
public:
    explicit FindCommands(frmMain& main);

    void cmdFind_Click();
    void mnuEditFA_Click();

    // The text of the last search made with the find box.
    const QString& LastFindText() const { return lastFindText; }

private:
    // The editor of the active document window, or null.
    srcText* activeCode() const;
    QString boxText() const;
    void addToList(const QString& text);

    frmMain& main;
    QString lastFindText;
};
