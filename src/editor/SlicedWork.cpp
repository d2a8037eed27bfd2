#include "editor/SlicedWork.h"

#include <QPointer>

namespace editor {

SliceClock SliceClock::unlimited() {
    return SliceClock(-1, 0);
}

SliceClock::SliceClock(int budget, qint64 minimum) : budgetMs(budget), minimumWork(minimum) {
    clock.start();
}

bool SliceClock::expired() {
    // Reading the clock costs more than a step of most work.
    if (budgetMs < 0 || spent < minimumWork || spent < nextLook)
        return false;
    nextLook = spent + 4096;
    return clock.elapsed() >= budgetMs;
}

bool SliceClock::halfUsed() {
    return budgetMs >= 0 && spent >= minimumWork && clock.elapsed() >= budgetMs / 2;
}

SlicedWork::SlicedWork(QObject* parent) : QObject(parent) {
    resume.setSingleShot(true);
    resume.setInterval(0);
    connect(&resume, &QTimer::timeout, this, [this] {
        SliceClock clock(budgetMs, minimumSliceWork);
        runSlice(clock);
    });
}

void SlicedWork::start(std::vector<Step> work, qint64 size) {
    resume.stop();
    ++generation;
    steps = std::move(work);
    next = 0;
    if (size > minimumSliceWork) {
        resume.start();
        return;
    }
    // The caller has used its turn already: the first slice does only the
    // minimum, which is all that short work needs.
    SliceClock clock(0, minimumSliceWork);
    runSlice(clock);
}

void SlicedWork::finish() {
    if (inSlice)
        return; // a step cannot finish the work it is part of
    resume.stop();
    SliceClock clock = SliceClock::unlimited();
    runSlice(clock);
}

void SlicedWork::abandon() {
    resume.stop();
    ++generation;
    steps.clear();
    next = 0;
}

void SlicedWork::runSlice(SliceClock& clock) {
    // A step may raise an event whose handler ends the owner.
    const QPointer<SlicedWork> alive(this);
    const int work = generation;
    while (next < steps.size()) {
        const Step step = steps[next]; // a step may start other work
        const bool outer = inSlice;    // work started by a step runs inside it
        inSlice = true;
        const bool done = step(clock);
        if (!alive)
            return;
        inSlice = outer;
        if (generation != work)
            return;
        if (done)
            ++next;
        if (!done || clock.halfUsed())
            break;
    }
    if (next < steps.size()) {
        resume.start();
        return;
    }
    steps.clear();
    next = 0;
}

} // namespace editor
