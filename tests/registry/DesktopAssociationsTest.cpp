// The desktop side of the file associations, in folders of its own.
#include "registry/DesktopEntry.h"
#include "registry/FileAssociations.h"
#include "registry/MimeApps.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using registry::DesktopFolders;

namespace {

const QStringList kTypes = {"text/x-csrc", "text/x-chdr", "text/x-c++src"};

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
}

QString entryText(const QString& exec) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=Tarnwix\n"
           "Comment=Write, build and publish Quake III Arena mods in C\n"
           "Icon=tarnwix\n"
           "Exec=" +
           exec +
           " %f\n"
           "Terminal=false\n"
           "MimeType=text/x-csrc;text/x-chdr;text/x-c++src;text/x-c;text/x-c++;\n"
           "Categories=Development;IDE;\n";
}

class DesktopAssociations : public testing::Test {
protected:
    DesktopAssociations() {
        folders.dataHome = root("data");
        folders.configHome = root("config");
        folders.dataDirs = {root("sys-data1"), root("sys-data2")};
        folders.configDirs = {root("sys-config")};
        folders.desktops = {"gnome"};
        for (const int size : registry::kIconSizes)
            write(root("bin/") + registry::iconFileName(size), "PNG " + QByteArray::number(size));
    }
    QString root(const QString& name) const { return dir.filePath(name); }
    QString entryPath() const { return folders.dataHome + "/applications/tarnwix.desktop"; }
    QString listPath() const { return folders.configHome + "/mimeapps.list"; }
    QString iconPath(int size) const {
        return folders.dataHome + QString("/icons/hicolor/%1x%1/apps/tarnwix.png").arg(size);
    }
    QString linkPath() const { return folders.dataHome + "/Tarnwix/tarnwix"; }
    QStringList run(const QString& program = "/opt/tarnwix/tarnwix") const {
        return registry::registerDesktopAssociations(program, root("bin"), folders);
    }
    QStringList writtenFiles() const {
        QStringList files{entryPath(), listPath()};
        for (const int size : registry::kIconSizes)
            files << iconPath(size);
        return files;
    }
    QStringList defaults() const {
        QStringList ids;
        const QString list = QString::fromUtf8(read(listPath()));
        for (const QString& type : kTypes)
            ids << registry::mimeAppsEntries(list, "Default Applications", type).join(',');
        return ids;
    }
    // Files and folders under dataHome and configHome, and their bytes.
    QMap<QString, QByteArray> userFiles() const {
        QMap<QString, QByteArray> files;
        for (const QString& top : {folders.dataHome, folders.configHome}) {
            QDir base(top);
            for (const QFileInfo& info :
                 QDir(top).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                collect(info, base, &files);
        }
        return files;
    }

    QTemporaryDir dir;
    DesktopFolders folders;

private:
    static void collect(const QFileInfo& info, const QDir& base, QMap<QString, QByteArray>* files) {
        const QString name = base.relativeFilePath(info.filePath());
        if (info.isDir() && !info.isSymLink()) {
            for (const QFileInfo& inner :
                 QDir(info.filePath())
                     .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                collect(inner, base, files);
        } else {
            files->insert(name, info.isSymLink() ? "-> " + info.symLinkTarget().toUtf8()
                                                 : read(info.filePath()));
        }
    }
};

} // namespace

TEST(DesktopEntry, ExecQuotesAndEscapesTheProgramAsTheFormatWantsAndReadsBack) {
    const struct {
        const char* path;
        const char* word; // nullptr: refused
        bool plainAlias;
    } cases[] = {
        {"/usr/lib/tarnwix/tarnwix", "/usr/lib/tarnwix/tarnwix", false},
        {"/home/u/My Mods/tarnwix", "\"/home/u/My Mods/tarnwix\"", true},
        {"/opt/a$b/t", "\"/opt/a\\\\$b/t\"", true},
        {"/opt/say \"x\"/t", "\"/opt/say \\\\\"x\\\\\"/t\"", true},
        {"/opt/back\\slash/t", "\"/opt/back\\\\\\\\slash/t\"", true},
        {"/opt/`id`;/t", "\"/opt/\\\\`id\\\\`;/t\"", true},
        {"/opt/100%/t", "/opt/100%%/t", true},
        {"/opt/caf\xc3\xa9/t", "/opt/caf\xc3\xa9/t", false},
        {"/opt/line\nbreak", nullptr, false},
        {"/opt/tab\tbed", nullptr, false},
        {"", nullptr, false},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        QString word;
        EXPECT_EQ(registry::execProgram(path, &word), c.word != nullptr) << c.path;
        if (!c.word)
            continue;
        EXPECT_EQ(word, QString::fromUtf8(c.word)) << c.path;
        EXPECT_EQ(registry::needsPlainAlias(path), c.plainAlias) << c.path;
        QString entry;
        ASSERT_TRUE(registry::desktopEntryText(path, &entry));
        EXPECT_EQ(registry::entryProgram(entry), path) << c.path;
    }
}

TEST_F(DesktopAssociations, AFreshDesktopGetsTheEntryTheIconsAndTheDefaults) {
    EXPECT_EQ(run("/usr/lib/tarnwix/tarnwix"), QStringList());
    EXPECT_EQ(read(entryPath()), entryText("/usr/lib/tarnwix/tarnwix").toUtf8());
    for (const int size : registry::kIconSizes)
        EXPECT_EQ(read(iconPath(size)), "PNG " + QByteArray::number(size));
    const QString list = QString::fromUtf8(read(listPath()));
    for (const QString& type : kTypes)
        EXPECT_EQ(registry::mimeAppsEntries(list, "Added Associations", type),
                  QStringList{"tarnwix.desktop"});
    EXPECT_EQ(defaults(), QStringList(3, "tarnwix.desktop"));
    // The names xdg-open finds through `file` without a detected desktop.
    for (const char* name : {"text/x-c", "text/x-c++"})
        EXPECT_EQ(registry::mimeAppsEntries(list, "Default Applications", name),
                  QStringList{"tarnwix.desktop"});
    EXPECT_FALSE(QFileInfo(linkPath()).isSymLink());
}

TEST_F(DesktopAssociations, AProgramPathThatWouldBeQuotedIsStartedThroughAPlainLink) {
    for (const char* program : {"/home/u/My Mods/tarnwix", "/opt/100%/tarnwix"}) {
        EXPECT_EQ(run(program), QStringList()) << program;
        EXPECT_EQ(read(entryPath()), entryText(linkPath()).toUtf8()) << program;
        EXPECT_EQ(QFileInfo(linkPath()).symLinkTarget(), QString(program));
    }
    // Where the link's own path would need quotes, the program is quoted.
    folders.dataHome = root("my data");
    EXPECT_EQ(run("/home/u/My Mods/tarnwix"), QStringList());
    EXPECT_EQ(read(entryPath()), entryText("\"/home/u/My Mods/tarnwix\"").toUtf8());
}

TEST_F(DesktopAssociations, ASecondStartRewritesNothing) {
    ASSERT_EQ(run(), QStringList());
    const QDateTime old = QDateTime::currentDateTime().addDays(-30);
    for (const QString& path : writtenFiles()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(run(), QStringList());
    for (const QString& path : writtenFiles())
        EXPECT_EQ(QFileInfo(path).lastModified(), old) << qPrintable(path);
    // A moved program gets its entry rewritten.
    run("/usr/lib/tarnwix/tarnwix");
    EXPECT_TRUE(read(entryPath()).contains("Exec=/usr/lib/tarnwix/tarnwix %f\n"));
}

TEST_F(DesktopAssociations, ADefaultAnywhereOnTheDesktopIsLeftAlone) {
    const struct {
        QString file;
        const char* type;
    } cases[] = {
        {folders.configHome + "/mimeapps.list", "text/x-csrc"},
        {folders.configHome + "/gnome-mimeapps.list", "text/x-chdr"},
        {root("sys-config") + "/mimeapps.list", "text/x-c++src"},
        {root("sys-data2") + "/applications/gnome-mimeapps.list", "text/x-csrc"},
        {folders.dataHome + "/applications/defaults.list", "text/x-chdr"},
    };
    for (const auto& c : cases) {
        QDir(root("config")).removeRecursively();
        QDir(root("data")).removeRecursively();
        QDir(root("sys-config")).removeRecursively();
        QDir(root("sys-data2")).removeRecursively();
        write(c.file, QByteArray("[Default Applications]\n") + c.type + "=vim.desktop;\n");
        EXPECT_TRUE(registry::hasDefaultApplication(folders, c.type)) << qPrintable(c.file);
        EXPECT_EQ(run(), QStringList());
        const QString list = QString::fromUtf8(read(listPath()));
        for (const QString& type : kTypes) {
            const QStringList expected = type == c.type && c.file == listPath()
                                             ? QStringList{"vim.desktop"}
                                         : type == c.type ? QStringList()
                                                          : QStringList{"tarnwix.desktop"};
            EXPECT_EQ(registry::mimeAppsEntries(list, "Default Applications", type), expected)
                << qPrintable(c.file) << " " << qPrintable(type);
            EXPECT_TRUE(registry::mimeAppsEntries(list, "Added Associations", type)
                            .contains("tarnwix.desktop"));
        }
    }
}

TEST_F(DesktopAssociations, ADefaultGivenUnderAnAliasCounts) {
    write(root("sys-data2") + "/mime/aliases",
          "application/x-foo application/foo\ntext/x-c text/x-csrc\n");
    write(listPath(), "[Default Applications]\ntext/x-c=vim.desktop;\n");
    EXPECT_TRUE(registry::hasDefaultApplication(folders, "text/x-csrc"));
    EXPECT_EQ(run(), QStringList());
    EXPECT_EQ(defaults(), QStringList({"", "tarnwix.desktop", "tarnwix.desktop"}));
    EXPECT_EQ(registry::mimeAppsEntries(QString::fromUtf8(read(listPath())), "Default Applications",
                                        "text/x-c"),
              QStringList{"vim.desktop"});
}

TEST_F(DesktopAssociations, NoEntryTheDesktopCanLoadMeansNoChangeToItsLists) {
    write(listPath(), "[Added Associations]\nimage/png=eog.desktop;\n");
    for (const char* program : {"/opt/new\nline/tarnwix", "/opt/tab\tbed/tarnwix"}) {
        const QStringList failures = run(program);
        ASSERT_EQ(failures.size(), 1) << program;
        EXPECT_TRUE(failures[0].contains("cannot stand in a desktop entry"))
            << qPrintable(failures[0]);
        EXPECT_FALSE(QFileInfo::exists(entryPath()));
        EXPECT_EQ(read(listPath()), "[Added Associations]\nimage/png=eog.desktop;\n");
    }
    // An entry that cannot be written leaves the lists alone too.
    write(folders.dataHome + "/applications", "a file in the way");
    const QStringList failures = run();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("tarnwix.desktop")) << qPrintable(failures[0]);
    EXPECT_EQ(read(listPath()), "[Added Associations]\nimage/png=eog.desktop;\n");
}

TEST_F(DesktopAssociations, AListThatCannotBeReadOrIsNotUtf8IsLeftAsItIs) {
    QDir().mkpath(listPath()); // a folder in the way
    QStringList failures = run();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("is left as it is")) << qPrintable(failures[0]);
    EXPECT_TRUE(QFileInfo(listPath()).isDir());
    EXPECT_TRUE(QFileInfo::exists(entryPath()));
    for (const int size : registry::kIconSizes)
        EXPECT_TRUE(QFileInfo::exists(iconPath(size)));

    QDir(listPath()).removeRecursively();
    const QByteArray latin1("[Default Applications]\ntext/plain=caf\xe9.desktop;\n");
    write(listPath(), latin1);
    failures = run();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("not valid UTF-8")) << qPrintable(failures[0]);
    EXPECT_EQ(read(listPath()), latin1);

    // A byte order mark stays where it was.
    write(listPath(), "\xEF\xBB\xBF[Added Associations]\r\n");
    EXPECT_EQ(run(), QStringList());
    EXPECT_TRUE(read(listPath())
                    .startsWith("\xEF\xBB\xBF[Added Associations]\r\n"
                                "text/x-csrc=tarnwix.desktop;\r\n"));
}

TEST_F(DesktopAssociations, AnInstalledEntryThatStartsThisProgramNeedsNoUserEntry) {
    const QString program = root("prefix/lib/tarnwix/tarnwix");
    const QString other = root("other/tarnwix");
    write(program, "#!/bin/sh\n");
    write(other, "#!/bin/sh\n");
    for (const QString& path : {program, other})
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(root("prefix/bin"));
    ASSERT_TRUE(QFile::link(program, root("prefix/bin/tarnwix")));
    const QString installed = root("sys-data2") + "/applications/tarnwix.desktop";

    // A copy elsewhere (a build tree) had written the user's entry.
    ASSERT_EQ(run(other), QStringList());
    ASSERT_TRUE(QFileInfo::exists(entryPath()));

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(root("prefix/bin")) + ":" + path);
    for (const QString& exec : {QString("tarnwix"), root("prefix/bin/tarnwix"), program}) {
        write(installed, entryText(exec).toUtf8());
        EXPECT_TRUE(registry::installedEntryStarts(folders, program)) << qPrintable(exec);
        EXPECT_FALSE(registry::installedEntryStarts(folders, other)) << qPrintable(exec);
        EXPECT_EQ(run(program), QStringList());
        EXPECT_FALSE(QFileInfo::exists(entryPath())) << qPrintable(exec);
        EXPECT_EQ(defaults(), QStringList(3, "tarnwix.desktop"));
    }
    qputenv("PATH", path);
    // Nor does one in a folder whose path has a blank, where xdg-open never
    // looks.
    folders.dataDirs = {root("sys data")};
    write(root("sys data") + "/applications/tarnwix.desktop", entryText(program).toUtf8());
    EXPECT_FALSE(registry::installedEntryStarts(folders, program));
    folders.dataDirs = {root("sys-data1"), root("sys-data2")};
    // Another program's installed entry does not serve this one.
    write(installed, entryText("/usr/bin/tarnwix").toUtf8());
    EXPECT_EQ(run(program), QStringList());
    EXPECT_EQ(read(entryPath()), entryText(program).toUtf8());
}

TEST_F(DesktopAssociations, UnregisteringTakesAwayWhatTheStartsAddedAndNothingElse) {
    const QByteArray own = "# mine\r\n[Default Applications]\r\ntext/x-csrc=vim.desktop\r\n";
    for (const QByteArray& list : {QByteArray(), own}) {
        QDir(root("config")).removeRecursively();
        QDir(root("data")).removeRecursively();
        write(folders.dataHome + "/Tarnwix/registry.reg", "REGEDIT4\r\n");
        write(folders.dataHome + "/applications/vim.desktop", "[Desktop Entry]\n");
        if (!list.isEmpty())
            write(listPath(), list);
        const QMap<QString, QByteArray> before = userFiles();
        ASSERT_EQ(run("/home/u/My Mods/tarnwix"), QStringList());
        ASSERT_EQ(run("/usr/lib/tarnwix/tarnwix"), QStringList());
        EXPECT_EQ(registry::unregisterDesktopAssociations(folders), QStringList());
        EXPECT_EQ(userFiles(), before) << list.constData();
    }
    // An id the user put in by hand stays.
    write(listPath(), "[Added Associations]\ntext/x-csrc=tarnwix.desktop;\n");
    ASSERT_EQ(run(), QStringList());
    EXPECT_EQ(registry::unregisterDesktopAssociations(folders), QStringList());
    EXPECT_EQ(read(listPath()), "[Added Associations]\ntext/x-csrc=tarnwix.desktop;\n");
    EXPECT_FALSE(QFileInfo::exists(entryPath()));
    // Nothing recorded, nothing to do.
    EXPECT_EQ(registry::unregisterDesktopAssociations(folders), QStringList());
}
