#pragma once

#include "codeintel/LspTypes.h"

#include <QObject>
#include <QPointer>
#include <optional>

class frmDocument;

namespace codeintel {

class CodeIntel;

// Go to Definition and Go to Declaration. While the background index is
// still being built, clangd may only know a declaration in a header: the
// caret goes there, the status line says so, and once the index is done
// the definition is asked for again and the caret follows it, unless the
// user has moved on.
class Navigation : public QObject {
    Q_OBJECT
public:
    explicit Navigation(CodeIntel& codeIntel, QObject* parent = nullptr);

    void goToDefinition();
    void goToDeclaration();

private:
    void go(bool definition);
    void retryAfterIndex();

    CodeIntel& ci;
    int requestId = 0;
    // A declaration shown while the index was not ready.
    struct Provisional {
        QString fromPath;
        TextPosition fromAt;
        Location shown;
        QString word;
    };
    std::optional<Provisional> provisional;
};

} // namespace codeintel
