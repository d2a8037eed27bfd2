#include "support/ModSource.h"

#include <QProcess>
#include <QStringList>

namespace bench_support {

namespace {

QString repository() {
    return qEnvironmentVariable("TARNWIX_IOQ3");
}

QByteArray git(const QStringList& arguments, const QByteArray& input = QByteArray()) {
    QProcess process;
    process.start(QStringLiteral("git"),
                  QStringList{QStringLiteral("-C"), repository()} + arguments);
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

// The files' contents joined, through one `git cat-file --batch`.
QByteArray joined(const QString& folder) {
    QByteArray wanted;
    for (const QByteArray& path : git({"ls-tree", "-r", "--name-only", "HEAD", folder}).split('\n'))
        if (path.endsWith(".c"))
            wanted += "HEAD:" + path + '\n';
    const QByteArray batch = git({"cat-file", "--batch"}, wanted);
    QByteArray out;
    for (qsizetype at = 0; at < batch.size();) {
        const qsizetype header = batch.indexOf('\n', at);
        if (header < 0)
            break;
        const QList<QByteArray> fields = batch.mid(at, header - at).split(' ');
        const qsizetype size = fields.size() == 3 ? fields[2].toLongLong() : 0;
        out += batch.mid(header + 1, size);
        at = header + 1 + size + 1;
    }
    return out;
}

// A mod-style function: a block comment, locals, a loop, trap calls, a
// string with escapes and a character literal.
QByteArray generatedFunction(int i) {
    const QByteArray n = QByteArray::number(i);
    return "/*\n================\nG_Think" + n +
           "\n\nRuns the entity's think function.\n================\n*/\n"
           "static qboolean G_Think" +
           n +
           "( gentity_t *ent, vec3_t origin, int count ) {\n"
           "\tint\t\ti;\n\tfloat\tdist = 0.0f;\n\ttrace_t\ttr;\n\tchar\tc = '\\\\';\n\n"
           "\t// walk the entities in range\n"
           "\tfor ( i = 0 ; i < count ; i++ ) {\n"
           "\t\tif ( ent->client == NULL || ent->health <= 0 ) {\n"
           "\t\t\treturn qfalse;\n\t\t}\n"
           "\t\ttrap_Trace( &tr, origin, NULL, NULL, ent->r.currentOrigin, ent->s.number, "
           "MASK_SHOT );\n"
           "\t\tdist += VectorLength( origin ) * " +
           QByteArray::number(i % 97) +
           ";\n"
           "\t\ttrap_SendServerCommand( -1, \"print \\\"think " +
           n + "\\n\\\"\" );\n\t}\n\treturn qtrue;\n}\n\n";
}

QByteArray generated(qsizetype bytes, int lines = 0) {
    QByteArray out;
    for (int i = 0; out.size() < bytes || out.count('\n') < lines; ++i)
        out += generatedFunction(i);
    return out;
}

QByteArray cutAtLineEnd(const QByteArray& text, qsizetype bytes) {
    if (text.size() <= bytes)
        return text;
    const qsizetype lineEnd = text.indexOf('\n', bytes);
    return lineEnd < 0 ? text : text.left(lineEnd + 1);
}

} // namespace

QString modSourceOrigin() {
    return repository().isEmpty() ? QStringLiteral("generated") : QStringLiteral("ioquake3");
}

QByteArray gameSources() {
    if (repository().isEmpty())
        return generated(0, 42197);
    static const QByteArray game = joined(QStringLiteral("code/game"));
    return game;
}

QByteArray moduleSources(int times) {
    if (repository().isEmpty())
        return generated(qsizetype(times) * 2152663);
    static const QByteArray once = joined(QStringLiteral("code/cgame")) +
                                   joined(QStringLiteral("code/game")) +
                                   joined(QStringLiteral("code/ui"));
    return once.repeated(times);
}

QByteArray modSource(qsizetype bytes) {
    if (repository().isEmpty())
        return cutAtLineEnd(generated(bytes), bytes);
    const QByteArray game = gameSources();
    if (bytes <= game.size() * 11 / 10)
        return cutAtLineEnd(game, bytes);
    static const QByteArray all = joined(QStringLiteral("code"));
    QByteArray out;
    while (out.size() < bytes)
        out += all;
    return cutAtLineEnd(out, bytes);
}

QByteArray withoutBlockComments(const QByteArray& source) {
    QByteArray out;
    out.reserve(source.size() + source.size() / 8);
    for (qsizetype at = 0; at < source.size();) {
        const qsizetype open = source.indexOf("/*", at);
        if (open < 0) {
            out += source.mid(at);
            break;
        }
        out += source.mid(at, open - at);
        const qsizetype close = source.indexOf("*/", open + 2);
        const QByteArray body =
            source.mid(open + 2, (close < 0 ? source.size() : close) - open - 2);
        for (const QByteArray& line : body.split('\n'))
            out += "//" + QByteArray(line).replace("*/", "* /").replace("/*", "/ *") + '\n';
        out.chop(1); // the comment's last line goes on as the text did
        at = close < 0 ? source.size() : close + 2;
    }
    return out.replace("*/", "* /"); // a closer in a line comment or a string
}

} // namespace bench_support
