#pragma once

#include "codeintel/LspTypes.h"

#include <QObject>
#include <QPointer>
#include <vector>

class frmDocument;
class QListWidget;
class QTimer;

namespace codeintel {

class CodeIntel;

// The items that match what was typed since completion began: those whose
// filter text starts with it, ignoring case, in clangd's order.
std::vector<int> matchingItems(const std::vector<CompletionItem>& items, const QString& typed);

// Completion: Ctrl+Space, or by itself after "." and "->". A list of
// clangd's suggestions under the caret narrows as the user types; Enter or
// Tab puts the chosen one in, Escape (or moving away) closes it.
class Completion : public QObject {
    Q_OBJECT
public:
    explicit Completion(CodeIntel& codeIntel, QObject* parent = nullptr);
    ~Completion() override;

    // automatic: started by "." or "->", which says nothing when there is
    // nothing to offer (a number such as 1.5).
    void complete(bool automatic = false);
    // The popup of the moment; null while none shows.
    QListWidget* popup() const;

signals:
    // The popup shows suggestions.
    void shown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(frmDocument* document);
    // The request for the caret's place, when starting or asking again.
    void ask();
    void present(frmDocument* document, std::vector<CompletionItem> items);
    void narrow();
    void accept();
    void close();
    QString typedSinceStart() const;

    CodeIntel& ci;
    QPointer<frmDocument> document;
    QPointer<QListWidget> list;
    std::vector<CompletionItem> items;
    std::vector<int> visible;
    int start = 0; // where the word being completed begins, CR LF counted
    int requestId = 0;
    bool incomplete = false;
    bool provisional = false; // answered before the text was parsed
    bool quiet = false;       // the completion of the moment started by itself
    int askedAgain = 0;
    QTimer* again;
};

} // namespace codeintel
