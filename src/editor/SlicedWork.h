#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace editor {

// How much of a slice is used. Work counts what it did (characters, roughly);
// the slice is over once its time is up, but never before a minimum of work,
// so that short work always ends in the slice it started in.
class SliceClock {
public:
    static SliceClock unlimited();
    SliceClock(int budgetMs, qint64 minimumWork);

    void spend(qint64 work) { spent += work; }
    bool expired();
    // Half the time is used: too late to begin a step that may take long.
    bool halfUsed();
    // The slice is over now, whatever it has done: the window paints next.
    void endSlice() {
        budgetMs = 0;
        spent = std::max(spent, minimumWork);
        nextLook = 0;
    }

private:
    QElapsedTimer clock;
    int budgetMs;
    qint64 minimumWork;
    qint64 spent = 0;
    qint64 nextLook = 0;
};

// Long work of the editor, done in slices from a timer so that the window
// paints and input (a Cancel, a close) is handled between them: nothing runs
// in a nested event loop. The first slice, of the minimum work, runs at once,
// so short work is done when start returns. Each step is called until it
// answers true. Destroying the object drops what is left.
class SlicedWork : public QObject {
    Q_OBJECT
public:
    using Step = std::function<bool(SliceClock&)>;

    // A slice's time, and the work it always does (a page of text or so).
    static const int sliceBudgetMs = 40;
    static const qint64 minimumSliceWork = 64 * 1024;

    explicit SlicedWork(QObject* parent = nullptr);

    // Slices of the minimum work only, however fast it goes (tests).
    void setSliceBudgetMs(int ms) { budgetMs = ms; }

    // Large work (more than the minimum of a slice) starts from the timer, so
    // the window paints first.
    void start(std::vector<Step> steps, qint64 work = 0);
    bool running() const { return next < steps.size(); }
    // Runs what is left without pausing; nothing when asked by a step.
    void finish();
    // Drops the steps not yet done.
    void abandon();

private:
    void runSlice(SliceClock& clock);

    std::vector<Step> steps;
    size_t next = 0;
    int generation = 0; // which start the running steps belong to
    bool inSlice = false;
    int budgetMs = sliceBudgetMs;
    QTimer resume;
};

} // namespace editor
