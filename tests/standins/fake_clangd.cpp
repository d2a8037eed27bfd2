// Stands in for clangd where a test needs an order of messages that the real
// server gives only now and then. It answers initialize and shutdown (and
// any other request with null), keeps each document's last version, and to
// the first completion request first publishes that document's diagnostics,
// so that its parse ends while the question is out, then answers from "the
// file's words"; later completion requests get a struct's members.
#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <string>

namespace {

bool readMessage(QJsonObject* message) {
    long length = -1;
    for (;;) {
        std::string line;
        int c;
        while ((c = std::getchar()) != EOF && c != '\n')
            line += char(c);
        if (c == EOF)
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            break;
        if (line.rfind("Content-Length:", 0) == 0)
            length = std::stol(line.substr(15));
    }
    if (length < 0)
        return false;
    QByteArray body(qsizetype(length), '\0');
    if (std::fread(body.data(), 1, size_t(length), stdin) != size_t(length))
        return false;
    *message = QJsonDocument::fromJson(body).object();
    return true;
}

void send(const QJsonObject& message) {
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    std::printf("Content-Length: %d\r\n\r\n", int(body.size()));
    std::fwrite(body.constData(), 1, size_t(body.size()), stdout);
    std::fflush(stdout);
}

void reply(const QJsonValue& id, const QJsonValue& result) {
    send({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

QJsonObject items(const QJsonArray& list) {
    return {{"isIncomplete", false}, {"items", list}};
}

} // namespace

int main() {
    QHash<QString, int> versions;
    int completions = 0;
    QJsonObject message;
    while (readMessage(&message)) {
        const QString method = message.value("method").toString();
        const QJsonValue id = message.value("id");
        const QJsonObject document =
            message.value("params").toObject().value("textDocument").toObject();
        const QString uri = document.value("uri").toString();
        if (method == "initialize") {
            reply(id, QJsonObject{{"capabilities", QJsonObject{}}});
        } else if (method == "textDocument/didOpen" || method == "textDocument/didChange") {
            versions[uri] = document.value("version").toInt();
        } else if (method == "textDocument/completion") {
            if (completions++ == 0) {
                send({{"jsonrpc", "2.0"},
                      {"method", "textDocument/publishDiagnostics"},
                      {"params", QJsonObject{{"uri", uri},
                                             {"version", versions.value(uri)},
                                             {"diagnostics", QJsonArray{}}}}});
                reply(id,
                      items({QJsonObject{{"label", "include"}}, QJsonObject{{"label", "Q3_VM"}}}));
            } else {
                reply(id, items({QJsonObject{{"label", "lerpOrigin"}, {"detail", "vec3_t"}},
                                 QJsonObject{{"label", "pos"}, {"detail", "trajectory_t"}},
                                 QJsonObject{{"label", "time"}, {"detail", "int"}}}));
            }
        } else if (method == "exit") {
            return 0;
        } else if (!id.isUndefined()) {
            reply(id, QJsonValue());
        }
    }
    return 0;
}
