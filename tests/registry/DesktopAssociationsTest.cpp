// The desktop side of the file associations, in folders of its own.
#include "registry/DesktopEntry.h"
#include "registry/FileAssociations.h"
#include "registry/MimeApps.h"
#include "support/MainWindowHarness.h"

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
    QStringList run(const QString& program = "/opt/tarnwix/tarnwix") const {
        return registry::registerDesktopAssociations(program, root("bin"), folders);
    }
    QStringList writtenFiles() const {
        QStringList files{entryPath(), listPath()};
        for (const int size : registry::kIconSizes)
            files << folders.dataHome + QString("/icons/hicolor/%1x%1/apps/tarnwix.png").arg(size);
        return files;
    }

    QTemporaryDir dir;
    DesktopFolders folders;
};

} // namespace

TEST(DesktopEntry, ExecQuotesAndEscapesTheProgramAsTheFormatWants) {
    const struct {
        const char* path;
        const char* word; // nullptr: refused
    } cases[] = {
        {"/usr/lib/tarnwix/tarnwix", "/usr/lib/tarnwix/tarnwix"},
        {"/home/u/My Mods/tarnwix", "\"/home/u/My Mods/tarnwix\""},
        {"/opt/a$b/t", "\"/opt/a\\\\$b/t\""},
        {"/opt/say \"x\"/t", "\"/opt/say \\\\\"x\\\\\"/t\""},
        {"/opt/back\\slash/t", "\"/opt/back\\\\\\\\slash/t\""},
        {"/opt/`id`;/t", "\"/opt/\\\\`id\\\\`;/t\""},
        {"/opt/100%/t", "/opt/100%%/t"},
        {"/opt/caf\xc3\xa9/t", "/opt/caf\xc3\xa9/t"},
        {"/opt/line\nbreak", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        QString word;
        EXPECT_EQ(registry::execProgram(QString::fromUtf8(c.path), &word), c.word != nullptr)
            << c.path;
        if (c.word) {
            EXPECT_EQ(word, QString::fromUtf8(c.word)) << c.path;
        }
    }
}

TEST(MimeApps, AddsTheAssociationsAndOnlyWhatIsMissing) {
    const QString id = "tarnwix.desktop";
    const struct {
        const char* what;
        const char* before;
        QStringList defaults;
        const char* after;
    } cases[] = {
        {"an empty list", "", kTypes,
         "[Added Associations]\ntext/x-csrc=tarnwix.desktop;\ntext/x-chdr=tarnwix.desktop;\n"
         "text/x-c++src=tarnwix.desktop;\n\n[Default Applications]\n"
         "text/x-csrc=tarnwix.desktop;\ntext/x-chdr=tarnwix.desktop;\n"
         "text/x-c++src=tarnwix.desktop;\n"},
        {"the user's own lines stay first",
         "# mine\n[Default Applications]\ntext/x-csrc=vim.desktop\n\n[Added Associations]\n"
         "text/x-csrc = gedit.desktop;vim.desktop\n\n[Removed Associations]\nimage/png=x;",
         {"text/x-chdr"},
         "# mine\n[Default Applications]\ntext/x-csrc=vim.desktop\ntext/x-chdr=tarnwix.desktop;\n"
         "\n[Added Associations]\ntext/x-csrc=gedit.desktop;vim.desktop;tarnwix.desktop;\n"
         "text/x-chdr=tarnwix.desktop;\ntext/x-c++src=tarnwix.desktop;\n\n"
         "[Removed Associations]\nimage/png=x;\n"},
        {"all in place, even without a final line break",
         "[Added Associations]\ntext/x-csrc=tarnwix.desktop;\ntext/x-chdr=a;tarnwix.desktop\n"
         "text/x-c++src=tarnwix.desktop;",
         {},
         "[Added Associations]\ntext/x-csrc=tarnwix.desktop;\ntext/x-chdr=a;tarnwix.desktop\n"
         "text/x-c++src=tarnwix.desktop;"},
        {"a type the user removed Tarnwix from",
         "[Removed Associations]\ntext/x-csrc=tarnwix.desktop;\n", kTypes,
         "[Removed Associations]\ntext/x-csrc=tarnwix.desktop;\n\n[Added Associations]\n"
         "text/x-chdr=tarnwix.desktop;\ntext/x-c++src=tarnwix.desktop;\n\n"
         "[Default Applications]\ntext/x-chdr=tarnwix.desktop;\n"
         "text/x-c++src=tarnwix.desktop;\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registry::withAssociations(c.before, kTypes, c.defaults, id), QString(c.after))
            << c.what;
}

TEST_F(DesktopAssociations, AFreshDesktopGetsTheEntryTheIconsAndTheDefaults) {
    EXPECT_EQ(run("/home/u/My Mods/tarnwix"), QStringList());
    EXPECT_EQ(read(entryPath()), QByteArray("[Desktop Entry]\n"
                                            "Type=Application\n"
                                            "Version=1.0\n"
                                            "Name=Tarnwix\n"
                                            "Comment=Write, build and publish Quake III Arena "
                                            "mods in C\n"
                                            "Icon=tarnwix\n"
                                            "Exec=\"/home/u/My Mods/tarnwix\" %f\n"
                                            "Terminal=false\n"
                                            "MimeType=text/x-csrc;text/x-chdr;text/x-c++src;\n"
                                            "Categories=Development;IDE;\n"));
    for (const int size : registry::kIconSizes)
        EXPECT_EQ(
            read(folders.dataHome + QString("/icons/hicolor/%1x%1/apps/tarnwix.png").arg(size)),
            "PNG " + QByteArray::number(size));
    const QString list = QString::fromUtf8(read(listPath()));
    for (const QString& type : kTypes) {
        EXPECT_EQ(registry::mimeAppsEntries(list, "Added Associations", type),
                  QStringList{"tarnwix.desktop"});
        EXPECT_EQ(registry::mimeAppsEntries(list, "Default Applications", type),
                  QStringList{"tarnwix.desktop"});
    }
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

TEST_F(DesktopAssociations, FoldersThatCannotBeWrittenAreReportedAndTheRestIsDone) {
    write(folders.dataHome + "/applications", "a file in the way");
    QDir().mkpath(listPath()); // a folder in the way
    const QStringList failures = run();
    EXPECT_EQ(failures.size(), 2) << qPrintable(failures.join('\n'));
    for (const int size : registry::kIconSizes)
        EXPECT_TRUE(QFileInfo::exists(folders.dataHome +
                                      QString("/icons/hicolor/%1x%1/apps/tarnwix.png").arg(size)));
    EXPECT_TRUE(QFileInfo(listPath()).isDir());
    EXPECT_EQ(read(folders.dataHome + "/applications"), "a file in the way");
}

TEST(FileAssociationsAtStart, AStoreAndDesktopThatCannotBeWrittenLeaveTheStartIntact) {
    QTemporaryDir dir;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    // Files where the data and configuration folders should be.
    write(dir.filePath("data"), "x");
    write(dir.filePath("config"), "x");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    testing::internal::CaptureStderr();
    {
        test_support::LoadedMainWindow main;
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(main->windowTitle(), QString("Tarnwix v2.5"));
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    qputenv("XDG_DATA_HOME", dataHome);
    qputenv("XDG_CONFIG_HOME", configHome);
    EXPECT_NE(errors.find("Tarnwix: file associations: Failed to set registry value Key: "
                          "'-2147483648',Section: '.C',Key: '' to value: 'C.Source' (Cannot make "
                          "the folder of "),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("config/mimeapps.list: its folder cannot be made"), std::string::npos)
        << errors;
}
