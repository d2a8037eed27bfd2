#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class frmMain;
class frmFnF;
class frmOut;

// Find in Files over the workspace's sources and headers.
class FindInFilesCommands : public QObject {
    Q_OBJECT
public:
    explicit FindInFilesCommands(frmMain& main);

    void mnuEditFindnF_Click();

    // The text of the last Find in Files.
    const QString& FindInFilesText() const { return findText; }
    frmFnF* findDialog() const;
    frmOut* outputWindow() const;

private:
    void find(const QString& text);

    frmMain& main;
    QString findText;
    QPointer<frmFnF> dialog;
    QPointer<frmOut> output;
};
