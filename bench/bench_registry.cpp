// The file associations at start, first on a fresh desktop and then with all
// in place, and reading one value from a store of a thousand keys.
#include "registry/FileAssociations.h"
#include "registry/cRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Desktop {
    Desktop() {
        folders.dataHome = dir.filePath("data");
        folders.configHome = dir.filePath("config");
        QDir().mkpath(dir.filePath("bin"));
        for (const char* icon : {"tarnwix-48.png", "tarnwix-256.png"}) {
            QFile file(dir.filePath(QString("bin/") + icon));
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(4096, 'x'));
        }
    }
    void registerAll() {
        cRegistry store(dir.filePath("data/Tarnwix/registry.reg"));
        registry::registerClasses(store, "/opt/tarnwix/tarnwix");
        benchmark::DoNotOptimize(registry::registerDesktopAssociations(
            "/opt/tarnwix/tarnwix", dir.filePath("bin"), folders));
    }
    QTemporaryDir dir;
    registry::DesktopFolders folders;
};

void BM_AssociationsFirstStart(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Desktop desktop;
        state.ResumeTiming();
        desktop.registerAll();
    }
}
BENCHMARK(BM_AssociationsFirstStart)->Unit(benchmark::kMillisecond);

void BM_AssociationsLaterStart(benchmark::State& state) {
    Desktop desktop;
    desktop.registerAll();
    for (auto _ : state)
        desktop.registerAll();
}
BENCHMARK(BM_AssociationsLaterStart)->Unit(benchmark::kMillisecond);

void BM_ValueFromAThousandKeys(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("registry.reg");
    QByteArray text = "REGEDIT4\r\n\r\n";
    for (int k = 0; k < 1000; ++k)
        text += "[HKEY_CLASSES_ROOT\\Class" + QByteArray::number(k) +
                "\\shell\\open\\command]\r\n" +
                "@=\"\\\"/opt/tarnwix/tarnwix\\\" \\\"%1\\\"\"\r\n\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        state.SkipWithError("cannot write the store");
        return;
    }
    file.close();
    cRegistry r(path);
    r.setClassKey(cRegistry::HKEY_CLASSES_ROOT);
    r.setSectionKey("class500\\shell\\open\\command");
    for (auto _ : state)
        benchmark::DoNotOptimize(r.Value());
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ValueFromAThousandKeys)->Unit(benchmark::kMillisecond);

} // namespace
