#pragma once

#include "codeintel/LspTypes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

// The protocol's JSON and our types, both ways.
namespace codeintel::lsp {

QString uriFromPath(const QString& path);
// Empty for a URI that is no local file.
QString pathFromUri(const QString& uri);

QJsonObject toJson(const TextPosition& position);
TextPosition positionFrom(const QJsonValue& value);
TextRange rangeFrom(const QJsonValue& value);
QJsonObject textDocumentPosition(const QString& path, const TextPosition& position);

// A definition's answer: a Location, a list of them, or of LocationLinks.
std::vector<Location> locationsFrom(const QJsonValue& value);
std::vector<Diagnostic> diagnosticsFrom(const QJsonValue& value);
// DocumentSymbol trees, or the flat SymbolInformation list.
std::vector<DocumentSymbol> documentSymbolsFrom(const QJsonValue& value);
std::vector<WorkspaceSymbol> workspaceSymbolsFrom(const QJsonValue& value);
// A CompletionList or a plain array of items.
std::vector<CompletionItem> completionItemsFrom(const QJsonValue& value, bool* incomplete);
// The hover's text (MarkupContent, MarkedString or a list of them).
QString hoverTextFrom(const QJsonValue& value);
// A WorkspaceEdit's changes, or its documentChanges; files in the order
// given, edits as given.
std::vector<FileEdits> workspaceEditFrom(const QJsonValue& value);

} // namespace codeintel::lsp
