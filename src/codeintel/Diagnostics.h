#pragma once

#include "codeintel/LspTypes.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

class frmDocument;

namespace codeintel {

class CodeIntel;
class LocationList;

// clangd's errors and warnings for the open documents: wavy underlines in
// the editor (a layer over the text, never its formats: the colouring, the
// undo steps and the modified state stay as they are), and the Problems
// list with F8 and Shift+F8 through it.
class Diagnostics : public QObject {
    Q_OBJECT
public:
    Diagnostics(CodeIntel& codeIntel, LocationList& problems, QObject* parent = nullptr);

    void nextProblem();
    void previousProblem();
    // The messages of the diagnostics over a character position.
    QStringList messagesAt(const frmDocument& document, int position) const;

signals:
    // New diagnostics were shown for the file.
    void shown(const QString& path);

private:
    void publish(const QString& path, int version, const std::vector<Diagnostic>& diagnostics);
    void mark(frmDocument& document, const std::vector<Diagnostic>& diagnostics);
    void refill();
    void step(int by);

    CodeIntel& ci;
    LocationList& problems;
    QHash<QString, std::vector<Diagnostic>> byPath;
};

// The line of the Problems list for a diagnostic.
QString problemText(const QString& path, const Diagnostic& diagnostic);

} // namespace codeintel
