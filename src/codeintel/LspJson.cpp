/*
 * Converts between the protocol's JSON and the program's types, holding no state. The readers rely
 * on Qt's defaults: a missing or wrongly typed member reads as an empty string, 0 or an empty
 * array, so malformed input gives empty fields and not an error. Locations, workspace symbols and
 * file edits take their path from pathFromUri and are left out when it is empty. Positions pass
 * through unchanged, 0-based in both directions.
 */
#include "codeintel/LspJson.h"

#include <QDir>
#include <QUrl>

namespace codeintel {

QString symbolKindName(int kind) {
    // The index is the protocol's number, so the order must stay: 12 gives "function" and 23
    // "struct". The empty first entry fills the unused 0.
    static const char* const names[] = {
        "",         "file",     "module",        "namespace",   "package",    "class",
        "method",   "property", "field",         "constructor", "enum",       "interface",
        "function", "variable", "constant",      "string",      "number",     "boolean",
        "array",    "object",   "key",           "null",        "enum value", "struct",
        "event",    "operator", "type parameter"};
    // Rejects numbers outside the table, such as kinds a newer server might add, before they are
    // used as an index.
    if (kind <= 0 || kind >= int(std::size(names)))
        return QString();
    return QString::fromLatin1(names[kind]);
}

namespace lsp {

QString uriFromPath(const QString& path) {
    return QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
}

QString pathFromUri(const QString& uri) {
    const QUrl url(uri);
    if (!url.isLocalFile())
        return QString();
    return QDir::cleanPath(url.toLocalFile());
}

QJsonObject toJson(const TextPosition& position) {
    return {{"line", position.line}, {"character", position.column}};
}

TextPosition positionFrom(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    return {o.value("line").toInt(), o.value("character").toInt()};
}

TextRange rangeFrom(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    return {positionFrom(o.value("start")), positionFrom(o.value("end"))};
}

// The params that the position-based requests share; references and rename add their own members
// to the result.
QJsonObject textDocumentPosition(const QString& path, const TextPosition& position) {
    return {{"textDocument", QJsonObject{{"uri", uriFromPath(path)}}},
            {"position", toJson(position)}};
}

namespace {

std::optional<Location> locationFrom(const QJsonObject& o) {
    // A LocationLink names its target; a Location its uri.
    const bool link = o.contains("targetUri");
    const QString path = pathFromUri(o.value(link ? "targetUri" : "uri").toString());
    if (path.isEmpty())
        return std::nullopt;
    // A link's targetSelectionRange covers the name itself, where its targetRange would take in
    // the whole declaration.
    return Location{path, rangeFrom(o.value(link ? "targetSelectionRange" : "range"))};
}

DocumentSymbol documentSymbolFrom(const QJsonObject& o) {
    DocumentSymbol symbol;
    symbol.name = o.value("name").toString();
    symbol.detail = o.value("detail").toString();
    symbol.kind = o.value("kind").toInt();
    symbol.range = rangeFrom(o.value("range"));
    symbol.selectionRange = rangeFrom(o.value("selectionRange"));
    // Recurses to the depth the server sent; a symbol without children ends it, as the missing
    // member reads as an empty array.
    for (const QJsonValue child : o.value("children").toArray())
        symbol.children.push_back(documentSymbolFrom(child.toObject()));
    return symbol;
}

// Keeps the server's order. In the protocol the ranges all refer to the text before any of the
// edits, so whoever applies them must not let one edit shift the next.
std::vector<TextEdit> textEditsFrom(const QJsonValue& value) {
    std::vector<TextEdit> edits;
    for (const QJsonValue e : value.toArray()) {
        const QJsonObject o = e.toObject();
        edits.push_back({rangeFrom(o.value("range")), o.value("newText").toString()});
    }
    return edits;
}

// Takes a bare string or an object with a value member; an object's language or kind is not kept.
QString markedText(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    return value.toObject().value("value").toString();
}

} // namespace

std::vector<Location> locationsFrom(const QJsonValue& value) {
    std::vector<Location> out;
    // A single object is wrapped so that one loop serves both shapes. Null is wrapped too, then
    // fails isObject and leaves the list empty.
    const QJsonArray list = value.isArray() ? value.toArray() : QJsonArray{value};
    for (const QJsonValue v : list)
        if (v.isObject())
            if (const auto location = locationFrom(v.toObject()))
                out.push_back(*location);
    return out;
}

std::vector<Diagnostic> diagnosticsFrom(const QJsonValue& value) {
    std::vector<Diagnostic> out;
    for (const QJsonValue v : value.toArray()) {
        const QJsonObject o = v.toObject();
        Diagnostic d;
        d.range = rangeFrom(o.value("range"));
        // Severity is optional, and a missing one counts as 1, an error. The range check keeps
        // numbers without an enumerator out of the cast: 7 also becomes Error.
        const int severity = o.value("severity").toInt(1);
        d.severity = severity >= 1 && severity <= 4 ? Diagnostic::Severity(severity)
                                                    : Diagnostic::Severity::Error;
        d.message = o.value("message").toString();
        out.push_back(d);
    }
    return out;
}

std::vector<DocumentSymbol> documentSymbolsFrom(const QJsonValue& value) {
    std::vector<DocumentSymbol> out;
    for (const QJsonValue v : value.toArray()) {
        const QJsonObject o = v.toObject();
        // The shape is decided for each entry by its location member, which a DocumentSymbol
        // doesn't have.
        if (o.contains("location")) { // SymbolInformation: flat
            DocumentSymbol symbol;
            symbol.name = o.value("name").toString();
            symbol.kind = o.value("kind").toInt();
            // The flat form has one range, so it serves as both, and children stays empty.
            symbol.range = symbol.selectionRange =
                rangeFrom(o.value("location").toObject().value("range"));
            out.push_back(symbol);
        } else {
            out.push_back(documentSymbolFrom(o));
        }
    }
    return out;
}

std::vector<WorkspaceSymbol> workspaceSymbolsFrom(const QJsonValue& value) {
    std::vector<WorkspaceSymbol> out;
    for (const QJsonValue v : value.toArray()) {
        const QJsonObject o = v.toObject();
        const auto location = locationFrom(o.value("location").toObject());
        // Without a local file there is nowhere to go, so the symbol is left out.
        if (!location)
            continue;
        out.push_back({o.value("name").toString(), o.value("containerName").toString(),
                       o.value("kind").toInt(), *location});
    }
    return out;
}

std::vector<CompletionItem> completionItemsFrom(const QJsonValue& value, bool* incomplete) {
    // A null result passes through both conversions and yields no items.
    const QJsonArray items =
        value.isArray() ? value.toArray() : value.toObject().value("items").toArray();
    // For a plain array toObject() is empty, so the flag becomes false: an array counts as
    // complete. Callers that don't need the flag may pass null.
    if (incomplete)
        *incomplete = value.toObject().value("isIncomplete").toBool();
    std::vector<CompletionItem> out;
    out.reserve(size_t(items.size()));
    for (const QJsonValue v : items) {
        const QJsonObject o = v.toObject();
        CompletionItem item;
        // Set first because filterText, insertText and sortText fall back to it when the server
        // leaves them out. Trimming keeps padding around the label out of those fallbacks.
        item.label = o.value("label").toString().trimmed();
        item.detail = o.value("detail").toString();
        item.filterText = o.value("filterText").toString(item.label);
        item.insertText = o.value("insertText").toString(item.label);
        item.kind = o.value("kind").toInt();
        item.sortText = o.value("sortText").toString(item.label);
        const QJsonObject edit = o.value("textEdit").toObject();
        // Without a textEdit this object is empty, hasEdit stays false and insertText is what
        // applies.
        if (!edit.isEmpty()) {
            item.hasEdit = true;
            // An InsertReplaceEdit has two ranges; replacing is what a pick means.
            item.edit.range =
                rangeFrom(edit.contains("replace") ? edit.value("replace") : edit.value("range"));
            item.edit.newText = edit.value("newText").toString();
        }
        out.push_back(std::move(item));
    }
    return out;
}

// A null result, meaning no hover, gives an empty string. The parts of a list are joined with a
// blank line between them.
QString hoverTextFrom(const QJsonValue& value) {
    const QJsonValue contents = value.toObject().value("contents");
    if (contents.isArray()) {
        QStringList parts;
        for (const QJsonValue v : contents.toArray())
            parts << markedText(v);
        return parts.join("\n\n").trimmed();
    }
    return markedText(contents).trimmed();
}

std::vector<FileEdits> workspaceEditFrom(const QJsonValue& value) {
    std::vector<FileEdits> out;
    const QJsonObject o = value.toObject();
    // When present, documentChanges is used alone, even if it is empty, and changes is not read. A
    // file listed in it twice gives two entries.
    if (o.contains("documentChanges")) {
        for (const QJsonValue v : o.value("documentChanges").toArray()) {
            const QJsonObject change = v.toObject();
            if (!change.contains("edits"))
                continue; // a create, rename or delete of a file
            const QString path =
                pathFromUri(change.value("textDocument").toObject().value("uri").toString());
            if (!path.isEmpty())
                out.push_back({path, textEditsFrom(change.value("edits"))});
        }
        return out;
    }
    const QJsonObject changes = o.value("changes").toObject();
    // Here the member names are the URIs and the values their arrays of edits.
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const QString path = pathFromUri(it.key());
        if (!path.isEmpty())
            out.push_back({path, textEditsFrom(it.value())});
    }
    return out;
}

} // namespace lsp
} // namespace codeintel
