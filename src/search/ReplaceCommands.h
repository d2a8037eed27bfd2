#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class frmReplace;
class QWidget;
class srcText;

namespace commands {
class CommandRegistry;
}
namespace documents {
class DocumentHost;
}
namespace search {
class DocumentText;
class SearchStatus;
} // namespace search

// Replace in the active document: find on from the caret round the end,
// replace the match in hand, or replace all as one undo step. What came of it
// is said in the status bar.
class ReplaceCommands : public QObject {
    Q_OBJECT
public:
    ReplaceCommands(QWidget& dialogParent, documents::DocumentHost& documents,
                    search::SearchStatus& status, QObject* parent = nullptr);
    ~ReplaceCommands() override;

    // Adds Replace (Ctrl+H).
    void registerCommands(commands::CommandRegistry& registry);

    // Shows the dialog, a single-line selection as the text to find.
    void mnuEditReplace_Click();
    frmReplace* dialog() const;

    void findNext();
    // The selection, when it is a match, is replaced; then the next match is
    // selected.
    void replace();
    // Every match of the document: found in one turn of the event loop and
    // replaced in the next (each short enough not to stop the window), as
    // one undo step.
    void replaceAll();

Q_SIGNALS:
    // A Replace All is over (also when it found nothing or could not edit).
    void replaceAllEnded();

private:
    srcText* activeCode() const;
    // The document a button of the dialog works on; with none, says so.
    srcText* codeToSearch();
    // The next match from a document position on, round the end.
    bool selectNext(srcText& code, int docFrom);
    void finishReplaceAll();

    QWidget& dialogParent;
    documents::DocumentHost& documents;
    search::SearchStatus& status;
    QPointer<frmReplace> replaceDialog;
    // The matches found for a Replace All, in the text of that revision.
    std::unique_ptr<search::DocumentText> pendingText;
    QVector<qsizetype> pendingMatches;
    int pendingRevision = -1;
    QPointer<srcText> pendingCode;
    QTimer replaceLater;
};
