// Benchmark entry: a private environment on the offscreen platform, then
// Google Benchmark.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    QTemporaryDir dir;
    for (const char* f : {"home", "config", "data", "cache", "runtime", "tmp"})
        QDir(dir.path()).mkpath(f);
    // Qt wants the runtime folder private to the user.
    QFile::setPermissions(dir.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", (dir.path() + "/home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (dir.path() + "/cache").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (dir.path() + "/runtime").toLocal8Bit());
    // Benchmarks that keep their data to the end of the process leave
    // nothing behind either.
    qputenv("TMPDIR", (dir.path() + "/tmp").toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
