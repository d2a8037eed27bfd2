#include "settings/SettingsStore.h"
#include "settings/BuildSettings.h"
#include "support/MapSettingsBackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Remembers the order of every read and write.
using test_support::MapSettingsBackend;

} // namespace

TEST(SettingsStore, EmptyStoreGivesTheDefaults) {
    MapSettingsBackend backend;
    Settings s;
    s.comPath = "changed";
    s.useLnk = false;
    QList<Placement> steps;
    SettingsStore(backend).readAll(s, [&](const Placement& p) { steps << p; });
    ASSERT_EQ(steps.size(), 4);
    EXPECT_EQ(steps.last().left, 1000);
    EXPECT_EQ(steps.last().top, 1000);
    EXPECT_EQ(steps.last().width, 6500);
    EXPECT_EQ(steps.last().height, 6500);
    EXPECT_EQ(s.comPath, QString("c:\\quake3\\bin_nt\\lcc.exe"));
    EXPECT_EQ(s.asmPath, QString("c:\\quake3\\bin_nt\\q3asm.exe"));
    EXPECT_TRUE(s.comLCC && s.objOBJ && s.useLnk);
    EXPECT_TRUE(s.lnkPath.isEmpty() && s.params.isEmpty() && s.ftpPath.isEmpty());
}

TEST(SettingsStore, ReadsAndWritesInTheStoredOrder) {
    MapSettingsBackend backend;
    Settings s;
    SettingsStore(backend).readAll(s, [](const Placement&) {});
    EXPECT_EQ(backend.reads.join(' '),
              QString("MainLeft MainTop MainWidth MainHeight ftpPath webPath emaPath comPath "
                      "asmPath lnkPath params lnkparams sufparam lrcPath lrcparams comLCC objOBJ "
                      "useLnk"));
    const Placement p;
    SettingsStore(backend).writeAll(s, &p);
    EXPECT_EQ(backend.writes.join(' '),
              QString("MainLeft MainTop MainWidth MainHeight ftpPath webPath emaPath comPath "
                      "params asmPath lnkPath lnkparams lrcPath lrcparams sufparam comLCC objOBJ "
                      "useLnk"));
}

TEST(SettingsStore, MinimizedWindowKeepsTheStoredPlacement) {
    MapSettingsBackend backend;
    backend.values["MainLeft"] = "4321";
    Settings s;
    s.useLnk = false;
    SettingsStore(backend).writeAll(s, nullptr);
    EXPECT_FALSE(backend.writes.contains("MainLeft"));
    EXPECT_EQ(backend.values["MainLeft"], QString("4321"));
    EXPECT_EQ(backend.values["useLnk"], QString("False"));
    EXPECT_EQ(backend.values["comLCC"], QString("True"));
}

TEST(SettingsStore, ValuesSurviveTheRoundTrip) {
    MapSettingsBackend backend;
    Settings out;
    out.params = "  -DQ3_VM -S  ";
    out.lnkPath.clear();
    out.objOBJ = false;
    Placement p{1234.5, -300, 9000, 7000};
    SettingsStore(backend).writeAll(out, &p);
    Settings in;
    Placement read;
    SettingsStore(backend).readAll(in, [&](const Placement& step) { read = step; });
    EXPECT_EQ(in.params, out.params);
    EXPECT_FALSE(in.objOBJ);
    EXPECT_EQ(read.left, 1234.5);
    EXPECT_EQ(read.top, -300);
    EXPECT_EQ(read.width, 9000);
}

TEST(SettingsStore, UnreadableValuesReadAsTheDefault) {
    struct Case {
        const char* text;
        double number;
        bool boolean;
    } cases[] = {
        {"abc", 1000, true},
        {"", 1000, true},
        {"False", 1000, false},
        {"false", 1000, false},
        {"0", 0, false},
        {"12.5", 12.5, true},
        {"nan", 1000, true},
        {"  True ", 1000, true},
        {"1e39", 1000, true},
        {"-3.5e38", 1000, true},
        {"-3.4e38", -3.4e38f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsStore::toNumber(c.text, 1000), c.number) << c.text;
        EXPECT_EQ(SettingsStore::toBoolean(c.text, true), c.boolean) << c.text;
    }
}

TEST(SettingsStore, NumbersAreWrittenAsTheSingleTheyReadBackAs) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {6500, "6500"},
        {-300, "-300"},
        {1234.5, "1234.5"},
        {0.51, "0.51"},
        {1440.0 / 110 * 7, "91.63636"}, // seven pixels at 110 dpi
        {1e-30, "1e-30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsStore::fromNumber(c.value).toStdString(), c.text) << c.value;
        EXPECT_EQ(SettingsStore::toNumber(SettingsStore::fromNumber(c.value), 0),
                  double(float(c.value)))
            << c.value;
    }
}

TEST(SettingsStore, HalfASurrogatePairInTheFileReadsAsAReplacementCharacter) {
    // An escape like \xd800 in a hand-edited INI file makes a lone UTF-16 unit,
    // which no file can store back; \xd83d\xde00 is a whole character.
    const QString path =
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Tarnwix", "Tarnwix").fileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\nemaPath=a\\xd800 b\nftpPath=\\xd83d\\xde00\n");
    }
    QString ema, ftp;
    {
        const std::unique_ptr<SettingsBackend> backend = makeUserSettingsBackend();
        ASSERT_TRUE(backend->read("emaPath", &ema));
        ASSERT_TRUE(backend->read("ftpPath", &ftp));
    }
    QFile::remove(path);
    EXPECT_EQ(ema, QString("a") + QChar(QChar::ReplacementCharacter) + " b");
    EXPECT_EQ(ftp, QString::fromUtf8("\U0001F600"));
}

// The build's own keys come after the tool settings' and keep their values;
// a height that is no number, or none, leaves the window's own.
TEST(BuildSettings, ComeAfterTheSpecifiedKeysAndSurviveTheRoundTrip) {
    MapSettingsBackend backend;
    Settings s;
    BuildSettings build;
    SettingsStore(backend).readAll(s, [](const Placement&) {});
    readBuildSettings(backend, build);
    EXPECT_EQ(backend.reads.mid(backend.reads.size() - 2),
              (QStringList{"QvmDefines", "OutputPaneHeight"}));
    EXPECT_EQ(build.qvmDefines, "");
    EXPECT_EQ(build.outputPaneHeight, 0);

    build.qvmDefines = " -DMISSIONPACK -DX=1 ";
    build.outputPaneHeight = 240;
    const Placement p;
    SettingsStore(backend).writeAll(s, &p);
    writeBuildSettings(backend, build);
    EXPECT_EQ(backend.writes.mid(backend.writes.size() - 2),
              (QStringList{"QvmDefines", "OutputPaneHeight"}));
    BuildSettings again;
    readBuildSettings(backend, again);
    EXPECT_EQ(again.qvmDefines, " -DMISSIONPACK -DX=1 ");
    EXPECT_EQ(again.outputPaneHeight, 240);

    for (const char* stored : {"tall", "-5", "0"}) {
        backend.values["OutputPaneHeight"] = stored;
        readBuildSettings(backend, again);
        EXPECT_EQ(again.outputPaneHeight, 0) << stored;
    }
}
