#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace codeintel {

// A place in a text: 0-based line, and the column in UTF-16 code units (as
// QString counts them) within the line, breaks not counted.
struct TextPosition {
    int line = 0;
    int column = 0;
    bool operator==(const TextPosition& o) const { return line == o.line && column == o.column; }
    bool operator<(const TextPosition& o) const {
        return line < o.line || (line == o.line && column < o.column);
    }
};

struct TextRange {
    TextPosition start, end;
    bool operator==(const TextRange& o) const { return start == o.start && end == o.end; }
};

// A range in a file, by its local path.
struct Location {
    QString path;
    TextRange range;
    bool operator==(const Location& o) const { return path == o.path && range == o.range; }
};

struct Diagnostic {
    enum class Severity { Error = 1, Warning = 2, Information = 3, Hint = 4 };
    TextRange range;
    Severity severity = Severity::Error;
    QString message;
};

// A symbol of a document; children nest (struct members, enum values).
struct DocumentSymbol {
    QString name;
    QString detail;
    int kind = 0; // the protocol's SymbolKind
    TextRange range;
    TextRange selectionRange;
    std::vector<DocumentSymbol> children;
};

struct WorkspaceSymbol {
    QString name;
    QString container;
    int kind = 0;
    Location location;
};

struct TextEdit {
    TextRange range;
    QString newText;
};

struct CompletionItem {
    QString label;      // as the popup shows it
    QString detail;     // the type or the signature
    QString filterText; // what typing is matched against
    QString insertText; // without an edit: put in for the word typed
    bool hasEdit = false;
    TextEdit edit; // with one: what replaces what
    int kind = 0;
    QString sortText;
};

// clangd's answer to a completion request; incomplete when it wants to be
// asked again as the user types (as it does before the file is parsed).
struct CompletionList {
    std::vector<CompletionItem> items;
    bool incomplete = false;
};

struct FileEdits {
    QString path;
    std::vector<TextEdit> edits;
};

// What a protocol symbol kind is called, for a list of symbols.
QString symbolKindName(int kind);

} // namespace codeintel
