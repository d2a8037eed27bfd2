/*
 * Puts language server calls into JSON-RPC and brings replies and notifications back as the
 * program's types. Requests go through ask, which joins the params, a parser from lsp and the
 * caller's callback; didOpen, didChange and didClose are notifications and get no reply. Incoming
 * bytes enter through receive, and client then runs the reply callbacks or onNotification, which
 * emits signals. The caller keeps the order: initialize first, and the document and query calls
 * once initialized() is true, since they don't look at ready themselves.
 */
#include "codeintel/LanguageClient.h"

#include "codeintel/LspJson.h"
#include "codeintel/MessageFraming.h"

#include <QCoreApplication>
#include <QJsonDocument>

namespace codeintel {

namespace {

// What is announced here decides the shapes the lsp parsers meet, so change both together. With
// snippetSupport false, insert texts come without placeholders; utf-16 matches how TextPosition
// counts columns; hierarchicalDocumentSymbolSupport lets symbols arrive as trees.
QJsonObject clientCapabilities() {
    const QJsonObject plainText{{"contentFormat", QJsonArray{"plaintext"}}};
    const QJsonObject textDocument{
        {"publishDiagnostics",
         QJsonObject{{"relatedInformation", false}, {"versionSupport", true}}},
        {"completion", QJsonObject{{"completionItem", QJsonObject{{"snippetSupport", false}}},
                                   {"contextSupport", true}}},
        {"hover", plainText},
        {"definition", QJsonObject{{"linkSupport", false}}},
        {"declaration", QJsonObject{{"linkSupport", false}}},
        {"documentSymbol", QJsonObject{{"hierarchicalDocumentSymbolSupport", true}}},
        {"rename", QJsonObject{{"prepareSupport", false}}},
    };
    return {{"textDocument", textDocument},
            {"workspace", QJsonObject{{"symbol", QJsonObject{}},
                                      {"workspaceEdit", QJsonObject{{"documentChanges", true}}}}},
            {"window", QJsonObject{{"workDoneProgress", true}}},
            {"general", QJsonObject{{"positionEncodings", QJsonArray{"utf-16"}}}}};
}

} // namespace

LanguageClient::LanguageClient(JsonRpcClient::Send send, QObject* parent)
    : QObject(parent), client(std::move(send)) {
    // The static makes the registration run once, however many clients are built. Queued
    // connections need it to carry a Progress.
    static const int registered = qRegisterMetaType<codeintel::Progress>();
    Q_UNUSED(registered);
    connect(&client, &JsonRpcClient::notification, this, &LanguageClient::onNotification);
    // Answers the requests the server makes of the client. A std::nullopt marks a method that
    // isn't handled here.
    client.setServerRequestHandler(
        [](const QString& method, const QJsonValue& params) -> std::optional<QJsonValue> {
            // Null is the success result for both. Agreeing to create a token lets the server send
            // its $/progress, which onNotification picks up; a registration is acknowledged but
            // not stored.
            if (method == "window/workDoneProgress/create" || method == "client/registerCapability")
                return QJsonValue(QJsonValue::Null);
            if (method == "workspace/configuration") {
                // Nothing configured: one null per item asked.
                QJsonArray nulls;
                // The server matches answers to items by index, so the lengths must agree: three
                // items give [null,null,null].
                for (int i = 0; i < params.toObject().value("items").toArray().size(); ++i)
                    nulls.append(QJsonValue(QJsonValue::Null));
                return nulls;
            }
            // Edits the server wants to push are declined. A rename's edits come in its reply
            // instead and go to the caller.
            if (method == "workspace/applyEdit")
                return QJsonObject{{"applied", false}};
            return std::nullopt;
        });
}

void LanguageClient::initialize(const QString& rootPath, const QJsonObject& initializationOptions,
                                std::function<void(const RpcReply&)> done) {
    // An empty rootPath is sent as a null rootUri, the protocol's way of saying that no folder is
    // open.
    const QJsonObject params{
        {"processId", int(QCoreApplication::applicationPid())},
        {"clientInfo", QJsonObject{{"name", "Tarnwix"}}},
        {"rootUri", rootPath.isEmpty() ? QJsonValue(QJsonValue::Null)
                                       : QJsonValue(lsp::uriFromPath(rootPath))},
        {"capabilities", clientCapabilities()},
        {"initializationOptions", initializationOptions},
    };
    client.request(
        "initialize", params,
        [this, done = std::move(done)](const RpcReply& reply) {
            // On success, initialized goes out and ready is set before done runs, so done may open
            // documents at once and they follow initialized. On a failure ready keeps its value,
            // and done still gets the reply.
            if (reply.ok()) {
                client.notify("initialized", QJsonObject{});
                ready = true;
            }
            done(reply);
        },
        timeoutMs);
}

// A document's whole text goes out in every one of these: written by hand.
void LanguageClient::didOpen(const QString& path, const QString& text, int version) {
    // Holds the small members only; the text is added straight to the bytes below, without
    // building a JSON value of the whole document.
    const QJsonObject document{
        {"uri", lsp::uriFromPath(path)}, {"languageId", "c"}, {"version", version}};
    QByteArray params = "{\"textDocument\":";
    // This closes the inner object, so the brace added next closes params. QJsonObject sorts its
    // keys, which gives {"textDocument":{"languageId":"c","uri":"...","version":1,"text":"..."}}.
    appendWithStringMember(params, document, "text", text);
    params += '}';
    client.notifyWritten("textDocument/didOpen", params);
}

// Sends a single change without a range, which the protocol reads as a replacement of the whole
// text. The caller supplies the version, which must grow with the changes to a document.
void LanguageClient::didChange(const QString& path, const QString& text, int version) {
    const QJsonObject document{{"uri", lsp::uriFromPath(path)}, {"version", version}};
    QByteArray params =
        "{\"textDocument\":" + QJsonDocument(document).toJson(QJsonDocument::Compact) +
        ",\"contentChanges\":[";
    // The empty object makes the entry just {"text":"..."}; the closing characters below end the
    // array and then params.
    appendWithStringMember(params, {}, "text", text);
    params += "]}";
    client.notifyWritten("textDocument/didChange", params);
}

void LanguageClient::didClose(const QString& path) {
    client.notify("textDocument/didClose",
                  QJsonObject{{"textDocument", QJsonObject{{"uri", lsp::uriFromPath(path)}}}});
}

// Sends a request and returns its id. When the reply is not ok, parse is skipped and answer gets
// an empty T, so the callback must look at the reply to tell a failure from an empty result.
// Callers spell out T because it can't be deduced from a plain function or lambda passed as a
// std::function. The template's body can stay out of the header because its callers are all in
// this file.
template <typename T>
int LanguageClient::ask(const QString& method, const QJsonObject& params, Answer<T> answer,
                        std::function<T(const QJsonValue&)> parse) {
    return client.request(
        method, params,
        [answer = std::move(answer), parse = std::move(parse)](const RpcReply& reply) {
            answer(reply.ok() ? parse(reply.result) : T(), reply);
        },
        timeoutMs);
}

// A null result, meaning nothing was found, reaches the callback as an empty list with an ok
// reply.
int LanguageClient::definition(const QString& path, TextPosition at,
                               Answer<std::vector<Location>> answer) {
    return ask<std::vector<Location>>("textDocument/definition",
                                      lsp::textDocumentPosition(path, at), std::move(answer),
                                      lsp::locationsFrom);
}

int LanguageClient::declaration(const QString& path, TextPosition at,
                                Answer<std::vector<Location>> answer) {
    return ask<std::vector<Location>>("textDocument/declaration",
                                      lsp::textDocumentPosition(path, at), std::move(answer),
                                      lsp::locationsFrom);
}

int LanguageClient::references(const QString& path, TextPosition at,
                               Answer<std::vector<Location>> answer) {
    QJsonObject params = lsp::textDocumentPosition(path, at);
    // The protocol requires a context here; with true, the declaration is listed among the uses.
    params.insert("context", QJsonObject{{"includeDeclaration", true}});
    return ask<std::vector<Location>>("textDocument/references", params, std::move(answer),
                                      lsp::locationsFrom);
}

int LanguageClient::documentSymbols(const QString& path,
                                    Answer<std::vector<DocumentSymbol>> answer) {
    return ask<std::vector<DocumentSymbol>>(
        "textDocument/documentSymbol",
        QJsonObject{{"textDocument", QJsonObject{{"uri", lsp::uriFromPath(path)}}}},
        std::move(answer), lsp::documentSymbolsFrom);
}

// Needs no document or position, as the query is matched against names across the workspace.
int LanguageClient::workspaceSymbols(const QString& query,
                                     Answer<std::vector<WorkspaceSymbol>> answer) {
    return ask<std::vector<WorkspaceSymbol>>("workspace/symbol", QJsonObject{{"query", query}},
                                             std::move(answer), lsp::workspaceSymbolsFrom);
}

int LanguageClient::completion(const QString& path, TextPosition at,
                               Answer<CompletionList> answer) {
    return ask<CompletionList>("textDocument/completion", lsp::textDocumentPosition(path, at),
                               std::move(answer), [](const QJsonValue& v) {
                                   CompletionList list;
                                   // The parser returns the items and writes the flag through the
                                   // pointer; the lambda joins the two into the one value that ask
                                   // can pass on.
                                   list.items = lsp::completionItemsFrom(v, &list.incomplete);
                                   return list;
                               });
}

int LanguageClient::hover(const QString& path, TextPosition at, Answer<QString> answer) {
    return ask<QString>("textDocument/hover", lsp::textDocumentPosition(path, at),
                        std::move(answer), lsp::hoverTextFrom);
}

// Changes no text itself: the callback gets the edits grouped by file and has to apply them.
int LanguageClient::rename(const QString& path, TextPosition at, const QString& newName,
                           Answer<std::vector<FileEdits>> answer) {
    QJsonObject params = lsp::textDocumentPosition(path, at);
    params.insert("newName", newName);
    return ask<std::vector<FileEdits>>("textDocument/rename", params, std::move(answer),
                                       lsp::workspaceEditFrom);
}

// Methods not named here are ignored.
void LanguageClient::onNotification(const QString& method, const QJsonValue& params) {
    const QJsonObject o = params.toObject();
    if (method == "textDocument/publishDiagnostics") {
        const QString path = lsp::pathFromUri(o.value("uri").toString());
        // Diagnostics for a URI that isn't a local file are dropped. An empty list is still
        // emitted, since that is how a server clears a file's earlier diagnostics. A missing
        // version becomes -1.
        if (!path.isEmpty())
            emit diagnosticsPublished(path, o.value("version").toInt(-1),
                                      lsp::diagnosticsFrom(o.value("diagnostics")));
    } else if (method == "$/progress") {
        const QJsonObject value = o.value("value").toObject();
        Progress p;
        const QJsonValue token = o.value("token");
        // The protocol allows tokens to be strings or integers. Both become text, so 7 is reported
        // as "7" and receivers compare one type.
        p.token = token.isString() ? token.toString() : QString::number(token.toInt());
        const QString kind = value.value("kind").toString();
        // A missing or unknown kind counts as Report.
        p.kind = kind == "begin" ? Progress::Kind::Begin
                 : kind == "end" ? Progress::Kind::End
                                 : Progress::Kind::Report;
        p.title = value.value("title").toString();
        p.message = value.value("message").toString();
        // Checking for the member keeps a real 0 percent apart from no percentage, which is -1.
        p.percentage = value.contains("percentage") ? value.value("percentage").toInt() : -1;
        emit progress(p);
    } else if (method == "window/showMessage") {
        emit serverMessage(o.value("type").toInt(), o.value("message").toString());
    }
}

} // namespace codeintel
