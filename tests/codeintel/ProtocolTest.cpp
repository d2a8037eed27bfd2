// The protocol client on its own: framing, JSON-RPC, and the answers of a
// recorded clangd 14 session (on the fixture mod) read into our types.
#include "Printing.h"
#include "codeintel/IndexProgress.h"
#include "codeintel/JsonRpcClient.h"
#include "codeintel/LanguageClient.h"
#include "codeintel/LspJson.h"
#include "codeintel/MessageFraming.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace codeintel;

namespace {

// Expects a complete frame. If there is none, the failure is recorded and an empty object
// returned, so that take() is not called on an empty reader.
QJsonObject parse(const QByteArray& frame) {
    MessageReader reader;
    reader.feed(frame);
    EXPECT_TRUE(reader.hasMessage());
    return reader.hasMessage() ? reader.take() : QJsonObject();
}

// What the client wrote, message by message.
struct Wire {
    // The function keeps a pointer to this Wire, so the tests declare it before the client that
    // writes through it.
    JsonRpcClient::Send send() {
        return [this](const QByteArray& b) { messages.push_back(parse(b)); };
    }
    // An empty object before anything is sent, so a lookup in it fails a check instead of
    // crashing.
    QJsonObject last() const { return messages.empty() ? QJsonObject() : messages.back(); }
    std::vector<QJsonObject> messages;
};

// A negative id leaves the message as it is, for notifications and for requests that bring an id
// of their own. Otherwise the id given replaces any already there, which lets an answer recorded
// in another session match a request made now. Zero is a usable id, hence the test for >= 0.
QByteArray frameOf(QJsonObject message, int id = -1) {
    if (id >= 0)
        message["id"] = id;
    return frameMessage(message);
}

// The recorded answers, with the fixture mod's folder in place of MOD.
QJsonObject recorded(const char* name) {
    QFile file(test_support::fixturesDir() + "/codeintel/exchanges/clangd14-cg_ents.json");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Replaced in the raw bytes before parsing, so each URI in the recording is changed, however
    // deeply it is nested.
    const QByteArray text = file.readAll().replace("file:///MOD", "file:///mod/code");
    const QJsonValue value = QJsonDocument::fromJson(text).object().value(name);
    // Some recordings are an array of messages; wrapping it under "list" keeps one return type for
    // both kinds.
    return value.isArray() ? QJsonObject{{"list", value}} : value.toObject();
}

} // namespace

TEST(MessageFraming, ReadsMessagesHoweverTheStreamIsCut) {
    // The second text has letters of more than one byte, so a reader that counted characters and
    // not bytes would lose its place before the third message.
    const QByteArray stream = frameMessage({{"a", 1}}) + frameMessage({{"b", "ünï\r\n"}}) +
                              frameMessage({{"c", QJsonArray{1, 2}}});
    // Tries each split of the stream in two, so cuts fall inside a header, between \r and \n, and
    // within a letter's bytes.
    for (int cut = 1; cut < stream.size(); ++cut) {
        MessageReader reader;
        reader.feed(stream.left(cut));
        reader.feed(stream.mid(cut));
        std::vector<QJsonObject> got;
        while (reader.hasMessage())
            got.push_back(reader.take());
        ASSERT_EQ(got.size(), 3u) << "cut at " << cut;
        EXPECT_EQ(got[1].value("b").toString(), QString::fromUtf8("ünï\r\n"));
        // Nothing may be left over, or the next message would start in the wrong place.
        EXPECT_EQ(reader.buffered(), 0);
    }
}

TEST(MessageFraming, SkipsFramesItCannotReadAndGoesOn) {
    MessageReader reader;
    // Header names are matched whatever their case, a second header is passed over, and {} is a
    // valid message, though an empty one.
    reader.feed("content-length: 2\r\nContent-Type: application/vscode-jsonrpc\r\n\r\n{}");
    reader.feed("X-Nothing: 1\r\n\r\n");                 // no length
    reader.feed("Content-Length: 5\r\n\r\n[1,2]");       // not an object
    reader.feed("Content-Length: 3\r\n\r\n{x}");         // not JSON
    reader.feed("Content-Length: 8\r\n\r\n{\"z\":1}\n"); // a stray byte counted in
    int good = 0;
    while (reader.hasMessage()) {
        reader.take();
        ++good;
    }
    // The two are {} and {"z":1}. The latter is 7 bytes long, and the eighth is a line end, which
    // JSON allows after a value. The three frames between them are counted as bad, and none of
    // them stops the reading.
    EXPECT_EQ(good, 2);
    EXPECT_EQ(reader.badFrames(), 3);
}

TEST(JsonRpc, AnswersGoToTheirRequestsAndTheServersRequestsAreAnswered) {
    Wire wire;
    JsonRpcClient rpc(wire.send());
    QStringList got;
    // The id returned is what ties an answer to its callback, so the test can send answers in any
    // order.
    const int first = rpc.request("a", QJsonObject{}, [&](const RpcReply& r) {
        got << "a:" + QString::number(r.result.toInt());
    });
    const int second = rpc.request("b", QJsonValue(), [&](const RpcReply& r) {
        got << "b:" + r.errorMessage + ":" + QString::number(r.errorCode);
    });
    EXPECT_EQ(wire.last().value("method").toString(), "b");
    EXPECT_FALSE(wire.last().contains("params")) << "no params when none are given";
    // Answers out of order, in one read: the first at once, each further one
    // on a later turn of the event loop, in order.
    rpc.receive(
        frameOf({{"jsonrpc", "2.0"}, {"error", QJsonObject{{"code", -32602}, {"message", "bad"}}}},
                second) +
        frameOf({{"jsonrpc", "2.0"}, {"result", 7}}, first) +
        frameOf({{"jsonrpc", "2.0"}, {"result", 8}}, 999));
    // Just the first answer in the read has been handled when receive() returns; the one for "a"
    // still waits for the event loop.
    EXPECT_EQ(got, QStringList({"b:bad:-32602"}));
    ASSERT_TRUE(test_support::waitUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, QStringList({"b:bad:-32602", "a:7"}));
    // The answer with id 999 belongs to no request: it calls nothing and leaves no entry behind.
    EXPECT_EQ(rpc.openRequests(), 0);

    // A large answer is read on one turn and handled on the next, after the
    // small one that came before it; a gone server still hears what came.
    const int big = rpc.request("big", QJsonValue(), [&](const RpcReply& r) {
        got << "big:" + QString::number(r.result.toString().size());
    });
    const int small = rpc.request("small", QJsonValue(), [&](const RpcReply& r) {
        got << "small:" + QString::number(r.result.toInt());
    });
    // Emptied before the answers arrive, so that the wait for two entries counts these and not the
    // earlier ones.
    got.clear();
    rpc.receive(frameOf({{"jsonrpc", "2.0"}, {"result", QString(600000, 'x')}}, big) +
                frameOf({{"jsonrpc", "2.0"}, {"result", 3}}, small));
    // Not even the small answer has been handled, although it is complete: it stands behind the
    // large one and must not overtake it.
    EXPECT_TRUE(got.isEmpty());
    ASSERT_TRUE(test_support::waitUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, QStringList({"big:600000", "small:3"}));
    const int last = rpc.request("last", QJsonValue(), [&](const RpcReply& r) {
        got << "last:" + QString::number(r.result.toInt());
    });
    rpc.receive(frameOf({{"jsonrpc", "2.0"}, {"result", QString(600000, 'y')}}, 998) +
                frameOf({{"jsonrpc", "2.0"}, {"result", 4}}, last));
    // The large answer with id 998 has no request, but it holds the queue up, so the answer to
    // "last" is still waiting at this point. serverGone() has to deal with what was received
    // before it fails the open requests, and to do so without the event loop; otherwise the
    // callback would get no result and add "last:0".
    rpc.serverGone();
    EXPECT_EQ(got.last(), "last:4");

    // The server asks something nobody handles: told "method not found", id as it came.
    rpc.receive(frameOf({{"jsonrpc", "2.0"}, {"id", "s1"}, {"method", "x/unknown"}}));
    // A server may use strings as ids. The reply has to carry the same value and type, or the
    // server cannot match it to its question.
    EXPECT_EQ(wire.last().value("id").toString(), "s1");
    EXPECT_EQ(wire.last().value("error").toObject().value("code").toInt(), -32601);
}

TEST(JsonRpc, ATimedOutRequestIsCancelledAndAGoneServerAnswersEveryRequest) {
    Wire wire;
    JsonRpcClient rpc(wire.send());
    std::vector<RpcReply::Outcome> outcomes;
    // Shared by all the requests here, so the list shows which of them were answered, how, and in
    // what order.
    const auto record = [&](const RpcReply& r) { outcomes.push_back(r.outcome); };
    // The last argument is the time allowed, in milliseconds. It can run out only while the event
    // loop turns, which the wait below sees to.
    const int slow = rpc.request("slow", QJsonObject{}, record, 20);
    ASSERT_TRUE(test_support::waitUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes[0], RpcReply::Outcome::TimedOut);
    EXPECT_EQ(wire.last().value("method").toString(), "$/cancelRequest");
    // The id to cancel travels in the params, since the cancellation is a notification and has
    // none of its own.
    EXPECT_EQ(wire.last().value("params").toObject().value("id").toInt(), slow);
    // Its late answer goes nowhere.
    rpc.receive(frameOf({{"jsonrpc", "2.0"}, {"result", 1}}, slow));
    // The request was forgotten when its time ran out, so its callback does not run a second time.
    EXPECT_EQ(outcomes.size(), 1u);

    const int dropped = rpc.request("dropped", QJsonObject{}, record);
    // A request cancelled by the caller is dropped without a word: its callback never runs, which
    // is why the final list has three outcomes for four requests.
    rpc.cancel(dropped);
    rpc.request("open1", QJsonObject{}, record);
    // Has most of its minute left when the server goes, so it must be answered then and not when
    // its time is up.
    rpc.request("open2", QJsonObject{}, record, 60000);
    rpc.serverGone();
    EXPECT_EQ(outcomes, std::vector<RpcReply::Outcome>({RpcReply::Outcome::TimedOut,
                                                        RpcReply::Outcome::ServerGone,
                                                        RpcReply::Outcome::ServerGone}));
    EXPECT_EQ(rpc.openRequests(), 0);
}

TEST(LanguageClient, ADocumentsTextGoesOutAsJsonWithEveryCharacterKept) {
    Wire wire;
    LanguageClient client(wire.send());
    // Gathers what JSON has to escape or could spoil: quotes, a backslash, line ends, a tab,
    // control characters, and a character beyond 16 bits, built from its two surrogate halves.
    const QString text = QString::fromUtf8("a \"quoted\" \\ back\r\n\ttab \x01\x1f\x7f é ") +
                         QString(QChar(0xd83d)) + QChar(0xde00) + QString::fromUtf8("中文\n");
    client.didOpen("/mod/code/game/g a.c", text, 3);
    const QJsonObject opened = wire.last();
    EXPECT_EQ(opened.value("method").toString(), "textDocument/didOpen");
    // The whole object is compared, so an extra key fails as well as a wrong one. The blank in the
    // file name becomes %20 in the URI.
    EXPECT_EQ(opened.value("params").toObject().value("textDocument").toObject(),
              (QJsonObject{{"uri", "file:///mod/code/game/g%20a.c"},
                           {"languageId", "c"},
                           {"version", 3},
                           {"text", text}}));
    // A null string must go out as "" and not as JSON null. The change has no range, which in the
    // protocol means that the text replaces the whole document.
    client.didChange("/mod/code/game/g a.c", QString(), 4);
    const QJsonObject params = wire.last().value("params").toObject();
    EXPECT_EQ(wire.last().value("method").toString(), "textDocument/didChange");
    EXPECT_EQ(params.value("textDocument").toObject(),
              (QJsonObject{{"uri", "file:///mod/code/game/g%20a.c"}, {"version", 4}}));
    EXPECT_EQ(params.value("contentChanges").toArray(), (QJsonArray{QJsonObject{{"text", ""}}}));
    EXPECT_EQ(wire.last().value("jsonrpc").toString(), "2.0");
}

TEST(RecordedClangd, TheHandshakeProgressAndDiagnostics) {
    Wire wire;
    LanguageClient client(wire.send());
    std::optional<RpcReply> handshake;
    client.initialize("/mod/code", QJsonObject{{"fallbackFlags", QJsonArray{"-DQ3_VM"}}},
                      [&](const RpcReply& r) { handshake = r; });
    // Copied now, because last() moves on as soon as the client writes its "initialized" message;
    // the id is needed again for the answer.
    const QJsonObject init = wire.last();
    EXPECT_EQ(init.value("method").toString(), "initialize");
    const QJsonObject params = init.value("params").toObject();
    EXPECT_EQ(params.value("rootUri").toString(), "file:///mod/code");
    EXPECT_EQ(params.value("initializationOptions").toObject().value("fallbackFlags"),
              QJsonArray{"-DQ3_VM"});
    EXPECT_TRUE(params.value("capabilities")
                    .toObject()
                    .value("window")
                    .toObject()
                    .value("workDoneProgress")
                    .toBool());
    client.receive(frameOf(recorded("initialize"), init.value("id").toInt()));
    // The callback has run by the time receive() returns, since a single small answer is handled
    // at once.
    ASSERT_TRUE(handshake && handshake->ok());
    EXPECT_TRUE(client.initialized());
    // The protocol wants this notification after the server's answer, so it must not be written
    // along with the request.
    EXPECT_EQ(wire.last().value("method").toString(), "initialized");

    IndexProgress progress;
    std::vector<QString> texts;
    QObject::connect(&client, &LanguageClient::progress, [&](const Progress& p) {
        progress.take(p);
        // Taken after each step, so the list shows the text as a user would see it change, not
        // just its last state.
        texts.push_back(progress.text());
    });
    // Framed without a new id, because the server's own request among these messages must keep the
    // one it came with.
    for (const QJsonValue m : recorded("progress").value("list").toArray())
        client.receive(frameMessage(m.toObject()));
    // The create request is answered, with the server's own id.
    EXPECT_EQ(wire.messages[wire.messages.size() - 1].value("id").toInt(), 0);
    EXPECT_TRUE(wire.last().contains("result"));
    // The total may grow while indexing runs, here from 1 file to 8, and the text follows it. The
    // end of the work leaves an empty text.
    EXPECT_EQ(texts, std::vector<QString>({"Indexing...", "Indexing 0 of 1 files",
                                           "Indexing 0 of 8 files", "Indexing 7 of 8 files", ""}));
    EXPECT_FALSE(progress.indexing());

    QString path;
    std::vector<Diagnostic> diagnostics;
    int version = 0;
    QObject::connect(&client, &LanguageClient::diagnosticsPublished,
                     [&](const QString& p, int v, const std::vector<Diagnostic>& d) {
                         path = p;
                         version = v;
                         diagnostics = d;
                     });
    client.receive(frameMessage(recorded("diagnostics")));
    EXPECT_EQ(path, "/mod/code/cgame/cg_ents.c");
    // The version tells which state of the text the diagnostics belong to, so it has to arrive
    // with them.
    EXPECT_EQ(version, 2);
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_EQ(diagnostics[0].severity, Diagnostic::Severity::Error);
    EXPECT_EQ(diagnostics[0].message, "Expected identifier");
    // Lines and columns count from 0 and the end is exclusive, so this marks the one character at
    // column 41.
    EXPECT_EQ(diagnostics[0].range, (TextRange{{3, 41}, {3, 42}}));
}

TEST(RecordedClangd, TheAnswersToEachRequest) {
    Wire wire;
    LanguageClient client(wire.send());
    const QString file = "/mod/code/cgame/cg_ents.c";
    // Answers whatever was sent last, so it has to follow its request with nothing written in
    // between. The same holds for sentParams() below.
    const auto answer = [&](const char* name) {
        client.receive(frameOf(recorded(name), wire.last().value("id").toInt()));
    };
    const auto sentParams = [&] { return wire.last().value("params").toObject(); };

    std::vector<Location> definition;
    client.definition(file, {3, 6},
                      [&](const std::vector<Location>& l, const RpcReply&) { definition = l; });
    EXPECT_EQ(wire.last().value("method").toString(), "textDocument/definition");
    EXPECT_EQ(sentParams().value("textDocument").toObject().value("uri").toString(),
              "file:///mod/code/cgame/cg_ents.c");
    EXPECT_EQ(sentParams().value("position").toObject(),
              (QJsonObject{{"line", 3}, {"character", 6}}));
    answer("definition");
    // The range is 21 columns wide, from 5 to 26, exactly the length of BG_EvaluateTrajectory: it
    // marks the name and not the whole function.
    EXPECT_EQ(definition, (std::vector<Location>{{"/mod/code/game/bg_misc.c", {{3, 5}, {3, 26}}}}));

    std::vector<Location> references;
    client.references(file, {3, 6},
                      [&](const std::vector<Location>& l, const RpcReply&) { references = l; });
    // Asks for the declaration along with the uses, so that the list can include the line in the
    // header.
    EXPECT_TRUE(sentParams().value("context").toObject().value("includeDeclaration").toBool());
    answer("references");
    QStringList where;
    // Keeps the last folder and the file name, so the expected list stays short but still tells
    // cgame from game.
    for (const Location& l : references)
        where << l.path.section('/', -2) + ":" + QString::number(l.range.start.line);
    EXPECT_EQ(where, QStringList({"cgame/cg_ents.c:3", "game/bg_misc.c:3", "game/bg_public.h:2",
                                  "game/g_main.c:12"}));

    std::vector<WorkspaceSymbol> symbols;
    client.workspaceSymbols(
        "G_Dam", [&](const std::vector<WorkspaceSymbol>& s, const RpcReply&) { symbols = s; });
    EXPECT_EQ(sentParams().value("query").toString(), "G_Dam");
    answer("workspaceSymbol");
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].name, "G_Damage");
    EXPECT_EQ(symbolKindName(symbols[0].kind), "function");
    EXPECT_EQ(symbols[0].location.path, "/mod/code/game/g_combat.c");

    std::vector<DocumentSymbol> outline;
    client.documentSymbols("/mod/code/cgame/cg_local.h", [&](const std::vector<DocumentSymbol>& s,
                                                             const RpcReply&) { outline = s; });
    answer("documentSymbol");
    QStringList names;
    for (const DocumentSymbol& s : outline)
        names << s.name + "/" + symbolKindName(s.kind);
    // This is the outline as the server gives it: the unnamed struct and its typedef are still two
    // entries here, and outlineOf() makes one of them.
    EXPECT_EQ(names, QStringList({"(anonymous struct)/class", "centity_t/class",
                                  "cg_entities/variable", "CG_AddEntity/function"}));
    // Asserted before the third child is read, as an index past the end would be undefined
    // behaviour.
    ASSERT_EQ(outline[0].children.size(), 3u);
    EXPECT_EQ(outline[0].children[2].name, "lerpOrigin");
    EXPECT_EQ(outline[1].selectionRange.start, (TextPosition{7, 2}));

    QString hover;
    client.hover(file, {3, 6}, [&](const QString& h, const RpcReply&) { hover = h; });
    answer("hover");
    EXPECT_TRUE(hover.startsWith("function BG_EvaluateTrajectory")) << hover.toStdString();
    EXPECT_TRUE(hover.contains("Shared by the game and cgame modules"));

    std::vector<CompletionItem> items;
    // Starts as true so that the false checked below must have come from the answer.
    bool incomplete = true;
    client.completion(file, {3, 41}, [&](const CompletionList& c, const RpcReply&) {
        items = c.items;
        incomplete = c.incomplete;
    });
    answer("completion");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(incomplete);
    EXPECT_EQ(items[0].label, "lerpOrigin");
    EXPECT_EQ(items[0].detail, "vec3_t");
    ASSERT_TRUE(items[0].hasEdit);
    // Start and end are equal, so the edit inserts at the caret and replaces nothing.
    EXPECT_EQ(items[0].edit.range, (TextRange{{3, 41}, {3, 41}}));

    std::vector<FileEdits> rename;
    client.rename(file, {2, 6}, "CG_AddCEntity",
                  [&](const std::vector<FileEdits>& e, const RpcReply&) { rename = e; });
    EXPECT_EQ(sentParams().value("newName").toString(), "CG_AddCEntity");
    answer("rename");
    QStringList edited;
    for (const FileEdits& f : rename)
        for (const TextEdit& e : f.edits)
            edited << f.path.section('/', -1) + ":" + QString::number(e.range.start.line) + ":" +
                          e.newText;
    // The order in which the files come is not part of what is tested, so the lines are sorted
    // before they are compared.
    edited.sort();
    EXPECT_EQ(edited, QStringList({"cg_ents.c:2:CG_AddCEntity", "cg_local.h:11:CG_AddCEntity",
                                   "cg_main.c:10:CG_AddCEntity"}));
}

TEST(LspJson, PathsWithBlanksAndLettersBeyondAsciiSurviveTheUri) {
    // The # has to be escaped, or it would begin the URI's fragment and the path would end at "c".
    for (const QString& path : {QString("/a b/c#d.c"), QString::fromUtf8("/mods/ünï cödé/x.c")}) {
        const QString uri = lsp::uriFromPath(path);
        EXPECT_TRUE(uri.startsWith("file:///")) << uri.toStdString();
        EXPECT_FALSE(uri.contains(' '));
        EXPECT_EQ(lsp::pathFromUri(uri), path);
    }
    // A URI of another scheme names no local file, so the result is an empty path and not the
    // URI's path part.
    EXPECT_EQ(lsp::pathFromUri("https://example.org/x.c"), QString());
}
