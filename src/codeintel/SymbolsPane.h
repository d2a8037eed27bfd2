#pragma once

#include "codeintel/LspTypes.h"

#include <QPointer>
#include <QTreeWidget>

class frmDocument;
class QTimer;

namespace codeintel {

class CodeIntel;

// One line of the Symbols list.
struct OutlineEntry {
    QString name;
    QString kind; // function, macro, struct, enum, typedef, variable...
    TextPosition at;
    bool operator==(const OutlineEntry& o) const {
        return name == o.name && kind == o.kind && at == o.at;
    }
};

// The symbols of a document in line order: clangd's (anonymous structs
// shown by their typedef), with the macros, which clangd does not list,
// found in the text.
std::vector<OutlineEntry> outlineOf(const std::vector<DocumentSymbol>& symbols,
                                    const QString& text);

// The Symbols list of the active document: functions, macros, structs,
// enums, typedefs and globals with their lines; a click goes there.
class SymbolsPane : public QTreeWidget {
    Q_OBJECT
public:
    explicit SymbolsPane(CodeIntel& codeIntel, QWidget* parent = nullptr);

    // Asks for the active document's symbols again.
    void refresh();

signals:
    void filled();

private:
    void continueOutline();
    void fill(const std::vector<OutlineEntry>& entries, const QString& path);

    CodeIntel& ci;
    QPointer<frmDocument> shownFor;
    QTimer* later;
    int requestId = 0;
    // An answer on its way to the list.
    struct Arrived {
        QPointer<frmDocument> document;
        QString path;
        std::vector<OutlineEntry> entries;
        bool withMacros = false;
    } arrived;
    QTimer* nextStep;
};

} // namespace codeintel
