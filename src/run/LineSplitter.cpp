/*
 * Joins chunks of bytes into whole lines and decodes only those, so a UTF-8 character cut between
 * two chunks arrives intact.
 */
#include "run/LineSplitter.h"

namespace run {

QString LineSplitter::decode(QByteArray line) {
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

QStringList LineSplitter::feed(const QByteArray& bytes) {
    pending += bytes;
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype end; (end = pending.indexOf('\n', start)) >= 0; start = end + 1)
        lines << decode(pending.mid(start, end - start));
    // After "ab", LF, "cd" the rest "cd" stays; "e" and LF then give "cde".
    pending.remove(0, start);
    return lines;
}

QStringList LineSplitter::finish() {
    if (pending.isEmpty())
        return {};
    const QString last = decode(pending);
    pending.clear();
    return {last};
}

} // namespace run
