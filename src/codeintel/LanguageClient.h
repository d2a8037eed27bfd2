#pragma once

#include "codeintel/JsonRpcClient.h"
#include "codeintel/LspTypes.h"

#include <QJsonObject>
#include <QObject>
#include <functional>
#include <vector>

namespace codeintel {

// Work the server reports while it does it ($/progress).
struct Progress {
    enum class Kind { Begin, Report, End };
    QString token;
    Kind kind = Kind::Begin;
    QString title;
    QString message;
    int percentage = -1; // -1: none given
};

// The language server protocol over JSON-RPC: the requests the program
// makes, in our types, and what the server tells by itself. Every answer
// comes to a callback with the reply's outcome beside it; no call waits.
class LanguageClient : public QObject {
    Q_OBJECT
public:
    template <typename T> using Answer = std::function<void(const T&, const RpcReply&)>;

    explicit LanguageClient(JsonRpcClient::Send send, QObject* parent = nullptr);

    JsonRpcClient& rpc() { return client; }
    void receive(const QByteArray& bytes) { client.receive(bytes); }

    // initialize, then the initialized notification once it is answered.
    void initialize(const QString& rootPath, const QJsonObject& initializationOptions,
                    std::function<void(const RpcReply&)> done);
    bool initialized() const { return ready; }

    void didOpen(const QString& path, const QString& text, int version);
    void didChange(const QString& path, const QString& text, int version);
    void didClose(const QString& path);

    // Each returns the request's id, for cancel().
    int definition(const QString& path, TextPosition at, Answer<std::vector<Location>> answer);
    int declaration(const QString& path, TextPosition at, Answer<std::vector<Location>> answer);
    int references(const QString& path, TextPosition at, Answer<std::vector<Location>> answer);
    int documentSymbols(const QString& path, Answer<std::vector<DocumentSymbol>> answer);
    int workspaceSymbols(const QString& query, Answer<std::vector<WorkspaceSymbol>> answer);
    int completion(const QString& path, TextPosition at, Answer<CompletionList> answer);
    int hover(const QString& path, TextPosition at, Answer<QString> answer);
    int rename(const QString& path, TextPosition at, const QString& newName,
               Answer<std::vector<FileEdits>> answer);
    void cancel(int id) { client.cancel(id); }

    // How long a request may take before it counts as unanswered.
    void setRequestTimeout(int ms) { timeoutMs = ms; }

signals:
    void diagnosticsPublished(const QString& path, int version,
                              const std::vector<codeintel::Diagnostic>& diagnostics);
    void progress(const codeintel::Progress& progress);
    // A message the server wants the user to see.
    void serverMessage(int type, const QString& text);

private:
    template <typename T>
    int ask(const QString& method, const QJsonObject& params, Answer<T> answer,
            std::function<T(const QJsonValue&)> parse);
    void onNotification(const QString& method, const QJsonValue& params);

    JsonRpcClient client;
    bool ready = false;
    int timeoutMs = 30000;
};

} // namespace codeintel

Q_DECLARE_METATYPE(codeintel::Progress)
