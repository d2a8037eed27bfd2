/*
 * Merges the server's progress reports by token and condenses them into one status text. take()
 * updates a work with each report until its End removes it, and text() chooses one of the works
 * left to describe.
 */
#include "codeintel/IndexProgress.h"

#include <QRegularExpression>

namespace codeintel {

namespace {

bool isIndexTitle(const QString& title) {
    return title.contains(QLatin1String("index"), Qt::CaseInsensitive);
}

} // namespace

void IndexProgress::take(const Progress& p) {
    if (p.kind == Progress::Kind::End) {
        works.remove(p.token);
        order.removeAll(p.token);
        return;
    }
    Work& w = works[p.token];
    if (!order.contains(p.token))
        order << p.token;
    // A report without a title or percentage keeps the earlier one; a Begin also clears an old
    // message.
    if (!p.title.isEmpty())
        w.title = p.title;
    if (!p.message.isEmpty() || p.kind == Progress::Kind::Begin)
        w.message = p.message;
    if (p.percentage >= 0)
        w.percentage = p.percentage;
}

bool IndexProgress::indexing() const {
    for (const Work& w : works)
        if (isIndexTitle(w.title))
            return true;
    return false;
}

QString IndexProgress::text() const {
    // The index first: it is what the answers wait for.
    const Work* work = nullptr;
    for (const QString& token : order) {
        const auto it = works.constFind(token);
        // The oldest work is chosen unless a later one is the index, which then stays. clear()
        // leaves order as it is, so a token may have no work here.
        if (it != works.constEnd() &&
            (!work || (isIndexTitle(it->title) && !isIndexTitle(work->title))))
            work = &*it;
    }
    if (!work)
        return QString();
    static const QRegularExpression counted(QStringLiteral("^\\s*(\\d+)\\s*/\\s*(\\d+)"));
    // The message "120/219" gives "Indexing 120 of 219 files"; without such a count the text stays
    // general.
    const QRegularExpressionMatch m = counted.match(work->message);
    if (isIndexTitle(work->title)) {
        if (m.hasMatch())
            return QStringLiteral("Indexing %1 of %2 files").arg(m.captured(1), m.captured(2));
        return QStringLiteral("Indexing...");
    }
    QString title = work->title;
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    return work->message.isEmpty() ? title + "..." : title + ": " + work->message;
}

} // namespace codeintel
