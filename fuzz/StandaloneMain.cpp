// Runs a fuzzer's entry without libFuzzer: over the files and folders it is
// given (a crash libFuzzer kept, a whole corpus), or over the check's seeds.
#include "FuzzEntry.h"

#include "checks/CheckFiles.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    QList<QByteArray> inputs;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir())
            inputs << fuzz::readFiles(path, QStringLiteral("*"));
        else
            inputs << fuzz::readFile(path);
    }
    if (argc < 2)
        inputs = fuzz::entrySeeds();
    for (const QByteArray& input : inputs)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()),
                               size_t(input.size()));
    std::printf("%lld inputs, no fault\n", static_cast<long long>(inputs.size()));
    return 0;
}
