#pragma once

// Watching the event loop while work runs on it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace bench_support {

// The longest stretch without a turn of the event loop while it watches: a
// timer every 5 ms notes how late each tick comes.
class FreezeWatch {
public:
    FreezeWatch() {
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [this] { note(); });
        since.start();
        tick.start();
    }
    double longestMs() {
        note();
        return double(longest) / 1e6;
    }

private:
    void note() {
        longest = std::max(longest, since.nsecsElapsed());
        since.start();
    }
    QTimer tick;
    QElapsedTimer since;
    qint64 longest = 0;
};

// The longest stretch without an event-loop turn while `work` runs, which
// turns the loop itself: a timer that fires on every turn measures the gaps.
inline double longestFreezeMs(const std::function<void()>& work) {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.nsecsElapsed() - last);
        last = clock.nsecsElapsed();
    });
    tick.start();
    clock.start();
    work();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return double(longest) / 1e6;
}

// Runs the event loop until the condition holds.
inline void waitFor(const std::function<bool()>& condition) {
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

inline double median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace bench_support
