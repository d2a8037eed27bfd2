#pragma once

#include <sys/types.h>

namespace platform {

// Ends a process group whose leader is a child of this program, without
// waiting for it here: SIGTERM to the group now; from a thread of its own,
// SIGKILL to the group once the leader has had a moment to end, and the
// leader collected when it has ended. A leader that does not end (a tool
// stuck in the kernel) is given up after a while, so nothing waits on it for
// ever, and the program can end while it lingers.
void endProcessGroup(pid_t leader);

// How long the reaper gives each stage; tests shorten them.
struct ReaperTimes {
    int termMs = 500;
    int reapMs = 10000;
};
void setReaperTimes(const ReaperTimes& times);

} // namespace platform
