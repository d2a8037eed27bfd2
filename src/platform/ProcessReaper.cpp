#include "platform/ProcessReaper.h"

#include <atomic>
#include <chrono>
#include <signal.h>
#include <sys/wait.h>
#include <thread>

namespace platform {

namespace {

std::atomic<int> termMs{ReaperTimes().termMs};
std::atomic<int> reapMs{ReaperTimes().reapMs};

// Whether the leader has ended, leaving it unreaped: while it is, its pid and
// group id cannot be taken by another process, so signals to the group reach
// only what it started.
bool hasEnded(pid_t leader) {
    siginfo_t info{};
    return ::waitid(P_PID, id_t(leader), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
           info.si_pid == leader;
}

bool reaped(pid_t leader) {
    const pid_t result = ::waitpid(leader, nullptr, WNOHANG);
    return result == leader || result < 0;
}

template <typename Done> void waitUntil(int ms, const Done& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace

void setReaperTimes(const ReaperTimes& times) {
    termMs = times.termMs;
    reapMs = times.reapMs;
}

void endProcessGroup(pid_t leader) {
    // Never group 0 or -1: that would be this program's own, or everything.
    if (leader <= 1)
        return;
    ::kill(-leader, SIGTERM);
    ::kill(leader, SIGTERM);
    const int term = termMs;
    const int reap = reapMs;
    std::thread([leader, term, reap] {
        waitUntil(term, [leader] { return hasEnded(leader); });
        ::kill(-leader, SIGKILL);
        ::kill(leader, SIGKILL);
        waitUntil(reap, [leader] { return reaped(leader); });
    }).detach();
}

} // namespace platform
