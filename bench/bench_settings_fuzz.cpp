// Fuzzes the settings file as a user might edit it: mutations of what the
// program writes and of hand-written files, with sections, escapes, quotes,
// commas, comments, "@" values, numbers out of range and bytes that are not
// UTF-8. Each input becomes the user's INI file and is read through
// SettingsStore, the placement converted to pixels as the main window does.
// What was read must survive being written and read again: the same texts,
// Booleans and placement. Counts and seeds as in support/Fuzzing.h.
#include "platform/Twips.h"
#include "settings/SettingsStore.h"
#include "support/Fuzzing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// QSettings turns every "@Variant(...)" value of a file into a variant when
// it loads the file, and a list length in a hand-edited one can ask for tens
// of gigabytes. Without the sanitizer that allocation fails and Qt reads an
// empty list; under it the allocation must fail the same way, not abort.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

namespace {

struct Model {
    Settings settings;
    Placement placement;
};

Model readStore() {
    Model m;
    const std::unique_ptr<SettingsBackend> backend = makeUserSettingsBackend();
    SettingsStore(*backend).readAll(m.settings, [&m](const Placement& step) {
        m.placement = step;
        for (int pixels :
             {platform::twipsToPixelsX(step.left), platform::twipsToPixelsY(step.top),
              platform::twipsToPixelsX(step.width), platform::twipsToPixelsY(step.height)})
            benchmark::DoNotOptimize(pixels);
    });
    return m;
}

void writeStore(const Model& m) {
    const std::unique_ptr<SettingsBackend> backend = makeUserSettingsBackend();
    SettingsStore(*backend).writeAll(m.settings, &m.placement);
}

QStringList fields(const Model& m) {
    const Settings& s = m.settings;
    const Placement& p = m.placement;
    QStringList list;
    for (const double v : {p.left, p.top, p.width, p.height})
        list << QString::number(v, 'g', 17);
    list << s.ftpPath << s.webPath << s.emaPath << s.comPath << s.asmPath << s.lnkPath << s.params
         << s.lnkparams << s.sufparam << s.lrcPath << s.lrcparams
         << SettingsStore::fromBoolean(s.comLCC) << SettingsStore::fromBoolean(s.objOBJ)
         << SettingsStore::fromBoolean(s.useLnk);
    return list;
}

// The store's file, whose time stamp is set for every input: QSettings reads
// a file again only when its size or modification time changed.
class StoreFile {
public:
    StoreFile()
        : path(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarnwix"),
                         QStringLiteral("Tarnwix"))
                   .fileName()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
    }

    bool put(const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               f.write(bytes) == bytes.size() && f.flush() && touch(f);
    }
    bool touchWritten() {
        QFile f(path);
        return f.open(QIODevice::Append) && touch(f);
    }
    QByteArray bytes() const { return bench_support::readFile(path); }
    void remove() { QFile::remove(path); }

private:
    bool touch(QFile& f) {
        return f.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp),
                             QFileDevice::FileModificationTime);
    }

    QString path;
    qint64 stamp = 1000000000;
};

QByteArray written(StoreFile& file, const Model& m) {
    file.remove();
    writeStore(m);
    return file.bytes();
}

QList<QByteArray> seeds(StoreFile& file) {
    Model defaults;
    Model odd;
    odd.placement = {-120, 1e6, 0.5, 14400};
    Settings& s = odd.settings;
    s.ftpPath = "C:\\Program Files (x86)\\FileZilla FTP Client\\filezilla.exe";
    s.webPath = "/usr/bin/firefox";
    s.emaPath = "@mail, \"quoted\"; semi=colon";
    s.comPath = "/home/me/quake3/bin_linux/q3lcc";
    s.params = "-DQ3_VM -S -Wf-target=bytecode -Wf-g,-x  ";
    s.lnkparams = QString::fromUtf8("  caf\u00e9 \u20ac \\\\server\\share ");
    s.sufparam = "#not a comment";
    s.lrcPath = "[Settings]";
    s.comLCC = false;
    s.useLnk = false;
    return {
        written(file, defaults),
        written(file, odd),
        "[Settings]\nMainLeft=1000\nMainTop=1000\nMainWidth=6500\nMainHeight=6500\n"
        "comPath=c:\\quake3\\bin_nt\\lcc.exe\nparams=-DQ3_VM, -S\ncomLCC=false\nobjOBJ=0\n",
        "\xef\xbb\xbf[General]\r\nx=1\r\n[Settings]\r\nuseLnk=perhaps\r\nMainWidth=1e39\r\n"
        "asmPath=\"c:\\\\q3\\\\q3asm.exe\"\r\nlrcPath=@Variant(\\0\\0\\0\\x7f)\r\n",
        "[settings]\nMainLeft=12.75\n[Settings]\nMainLeft=-3.4e38\nftpPath=caf\xe9\n",
        "",
    };
}

const QList<QByteArray> kTokens = {"[Settings]\n",
                                   "[General]\n",
                                   "[",
                                   "]",
                                   "\n",
                                   "\r\n",
                                   "=",
                                   "\\",
                                   "\\\\",
                                   "\"",
                                   ",",
                                   ";",
                                   "#",
                                   "@",
                                   "@@",
                                   "@Variant(",
                                   "@ByteArray(",
                                   "@Rect(1 2 3 4)",
                                   "@Size(",
                                   ")",
                                   "%",
                                   "%20",
                                   "\\x",
                                   "\\xd800",
                                   "\\0",
                                   "True",
                                   "False",
                                   "true",
                                   "1e38",
                                   "3.5e38",
                                   "-1e39",
                                   "-",
                                   ".",
                                   "nan",
                                   "inf",
                                   "0x10",
                                   " ",
                                   "\t",
                                   "\xe9",
                                   "\xc3\xa9",
                                   "\xff",
                                   "MainLeft=",
                                   "MainWidth=",
                                   "comPath=",
                                   "params=",
                                   "comLCC=",
                                   "useLnk=",
                                   "ftpPath=",
                                   "sufparam="};

void BM_SettingsFuzz(benchmark::State& state) {
    // Qt warns about values it cannot turn into a variant; the check judges.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QTemporaryDir dir(bench_support::scratchTemplate());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    StoreFile file;
    const QList<QByteArray> corpus = seeds(file);
    bench_support::runFuzzer(state, corpus, kTokens, [&](const QByteArray& bytes, auto&) {
        if (!file.put(bytes))
            return QStringLiteral("cannot write the settings file");
        const Model once = readStore();
        file.remove();
        writeStore(once);
        if (!file.touchWritten())
            return QStringLiteral("cannot touch the written file");
        const Model twice = readStore();
        const QStringList a = fields(once);
        const QStringList b = fields(twice);
        for (int i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return QStringLiteral("field %1 reads \"%2\", after writing \"%3\"")
                    .arg(i)
                    .arg(bench_support::shown(a[i]), bench_support::shown(b[i]));
        return QString();
    });
    qInstallMessageHandler(previous);
}

} // namespace

BENCHMARK(BM_SettingsFuzz)->Iterations(bench_support::fuzzInputs())->Unit(benchmark::kMillisecond);
