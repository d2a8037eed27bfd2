#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class frmFnF;
class frmOut;
class QMdiArea;
class QWidget;

namespace commands {
class CommandRegistry;
}
namespace documents {
class DocumentHost;
}
namespace workspace {
class Workspace;
}

// Find in Files over the workspace's sources and headers.
class FindInFilesCommands : public QObject {
    Q_OBJECT
public:
    // The search windows open in area; they search the workspace model, and
    // a hit opens in the documents.
    FindInFilesCommands(QMdiArea& area, QWidget& dialogParent, const workspace::Workspace& model,
                        documents::DocumentHost& documents, QObject* parent = nullptr);
    // Its windows go with it: they search through it.
    ~FindInFilesCommands() override;

    void registerCommands(commands::CommandRegistry& registry);

    void mnuEditFindnF_Click();

    // The text of the last Find in Files.
    const QString& FindInFilesText() const { return findText; }
    frmFnF* findDialog() const;
    frmOut* outputWindow() const;

private:
    void find(const QString& text);

    QMdiArea& area;
    QWidget& dialogParent;
    const workspace::Workspace& model;
    documents::DocumentHost& documents;
    QString findText;
    QPointer<frmFnF> dialog;
    QPointer<frmOut> output;
};
