#include "support/HeldProcess.h"

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

HeldProcess::HeldProcess(qint64 pid) {
    int told[2];
    int held[2];
    if (::pipe(told) != 0)
        return;
    if (::pipe(held) != 0) {
        ::close(told[0]);
        ::close(told[1]);
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe after a fork of a program with threads.
        ::close(told[0]);
        ::close(held[1]);
        const char ok = ::ptrace(PTRACE_SEIZE, pid_t(pid), nullptr, nullptr) == 0 ? 1 : 0;
        if (::write(told[1], &ok, 1) != 1)
            ::_exit(1);
        char byte;
        while (::read(held[0], &byte, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(told[1]);
    ::close(held[0]);
    if (child < 0) {
        ::close(told[0]);
        ::close(held[1]);
        return;
    }
    tracer = child;
    release = held[1];
    char ok = 0;
    holding = ::read(told[0], &ok, 1) == 1 && ok == 1;
    ::close(told[0]);
}

HeldProcess::~HeldProcess() {
    letGo();
}

void HeldProcess::letGo() {
    if (release >= 0)
        ::close(release);
    release = -1;
    if (tracer > 0)
        ::waitpid(tracer, nullptr, 0);
    tracer = -1;
    holding = false;
}

} // namespace test_support
