/*
 * Builds the listed modules one at a time through a callback and sums up at the end. start hands
 * over to next, which either begins the current module or goes to finish; moduleEnded records the
 * result, moves on and has next called again from the event loop. The owner must therefore report
 * the end of a build it began through moduleEnded, or the sequence stays active and ignores
 * further starts.
 */
#include "modbuild/BuildSequence.h"

#include "modbuild/PaneSections.h"

#include <QTimer>

namespace modbuild {

BuildSequence::BuildSequence(PaneSections& pane, QObject* parent) : QObject(parent), pane(pane) {}

void BuildSequence::start(const QVector<Q3Module>& list, StartBuild start, Finished done) {
    // Returns before done is stored, so the callback of an ignored start is not called.
    if (active || list.isEmpty())
        return;
    modules = list;
    startBuild = std::move(start);
    finished = std::move(done);
    current = 0;
    active = true;
    stopped = false;
    failed = false;
    results.clear();
    emit runningChanged(true);
    next();
}

void BuildSequence::next() {
    if (!active)
        return;
    if (stopped || failed || current == modules.size()) {
        finish();
        return;
    }
    pane.appendLine(QStringLiteral("------ Building %1 ------").arg(moduleName(modules[current])));
    // A callback that returns false must not call moduleEnded itself: a second result would be
    // recorded, against the module after.
    if (!startBuild(modules[current]))
        moduleEnded(QStringLiteral("Build failed"), true);
}

void BuildSequence::moduleEnded(const QString& result, bool moduleFailed) {
    if (!active || current >= modules.size())
        return;
    results << moduleName(modules[current]) + QStringLiteral(": ") + result;
    failed = moduleFailed;
    ++current;
    // After the build run that ended has finished telling of it.
    QTimer::singleShot(0, this, &BuildSequence::next);
}

void BuildSequence::stop() {
    stopped = true;
}

void BuildSequence::finish() {
    active = false;
    for (const QString& line : results)
        pane.appendLine(line);
    const int built = int(results.size());
    // When the second of three modules fails, results holds two lines and last names modules[1].
    const QString last = built > 0 ? moduleName(modules[built - 1]) : QString();
    if (failed || stopped) {
        const QString how =
            stopped ? QStringLiteral("Build stopped") : QStringLiteral("Build failed");
        pane.pane().showBuildResult(last.isEmpty() ? how : how + QStringLiteral(": ") + last, true);
    } else {
        QStringList names;
        for (const Q3Module module : modules)
            names << moduleName(module);
        pane.pane().showBuildResult(
            QStringLiteral("Build succeeded: ") + names.join(QStringLiteral(", ")), false);
    }
    const bool allBuilt = !failed && !stopped;
    emit runningChanged(false);
    // Moved to a local first, since done may start a new sequence, which stores its own callback
    // in finished.
    if (Finished done = std::move(finished))
        done(allBuilt);
}

} // namespace modbuild
