#pragma once

#include <QtGlobal>

namespace test_support {

// Keeps a child of this program from being collected: a process of its own
// traces it and never waits for it, so once it has ended its parent cannot
// collect it, and signals other than SIGKILL stop it instead of ending it,
// as a tool stuck in the kernel would be. Let go when destroyed.
class HeldProcess {
public:
    explicit HeldProcess(qint64 pid);
    ~HeldProcess();
    HeldProcess(const HeldProcess&) = delete;
    HeldProcess& operator=(const HeldProcess&) = delete;

    // False where tracing is not allowed (then the test cannot be made).
    bool held() const { return holding; }
    void letGo();

private:
    int tracer = -1;
    int release = -1; // closed to let the tracer end
    bool holding = false;
};

} // namespace test_support
