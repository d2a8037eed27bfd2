// Processes that change the store at the same moment keep each other's keys.
#include "RegistryTestSupport.h"

#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWriters = 3;
constexpr int kKeysEach = 40;

class ConcurrentWriters : public registry_test::StoreTest {};

// What a writer process does: its own keys, one change at a time.
bool writeKeys(const QString& storePath, int writer) {
    try {
        for (int k = 0; k < kKeysEach; ++k) {
            cRegistry r(storePath);
            r.setClassKey(k % 2 ? cRegistry::HKEY_CLASSES_ROOT : cRegistry::HKEY_LOCAL_MACHINE);
            r.setSectionKey(QString("Writer%1\\Key%2").arg(writer).arg(k));
            r.setValueType(4);
            r.setValue(writer * 1000 + k);
            if (k % 8 == 0)
                r.CreateEXEAssociation("/p/t", QString("W%1.Class%2").arg(writer).arg(k), "Class",
                                       QString("w%1k%2").arg(writer).arg(k));
        }
        return true;
    } catch (const registry::RegistryError&) {
        return false;
    }
}

} // namespace

TEST_F(ConcurrentWriters, LoseNothing) {
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            _exit(writeKeys(storePath(), w) ? 0 : 1);
        children.push_back(pid);
    }
    EXPECT_TRUE(writeKeys(storePath(), kWriters));
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int missing = 0;
    for (int w = 0; w <= kWriters; ++w) {
        for (int k = 0; k < kKeysEach; ++k) {
            cRegistry r = at(k % 2 ? cRegistry::HKEY_CLASSES_ROOT : cRegistry::HKEY_LOCAL_MACHINE,
                             QString("Writer%1\\Key%2").arg(w).arg(k));
            if (r.Value() != QVariant(w * 1000 + k))
                ++missing;
            if (k % 8 == 0 && at(cRegistry::HKEY_CLASSES_ROOT,
                                 QString("W%1.Class%2\\shell\\open\\command").arg(w).arg(k))
                                      .Value() != QVariant(QString("\"/p/t\" \"%1\"")))
                ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
}
