#include "checks/RegistryFileCheck.h"

#include "checks/CheckFiles.h"
#include "registry/RegFile.h"
#include "registry/cRegistry.h"

#include <QTemporaryDir>
#include <QVariant>

namespace fuzz {

namespace {

// What the store writes: the program's own associations and values of every
// type, made through the class so the seed is the real format.
QByteArray storeWritten() {
    QTemporaryDir dir(scratchTemplate());
    const QString path = dir.filePath("registry.reg");
    cRegistry r(path);
    r.CreateEXEAssociation("/opt/My Mods/tarnwix", "C.Source", "C Source", "C", "&Open", true);
    const struct {
        int type;
        QVariant value;
    } values[] = {{1, QString::fromUtf8("caf\xc3\xa9 \"q\" \\ %1")},
                  {1, QString("%HOME%/x")},
                  {1, QString("two\r\nlines\t")},
                  {3, QByteArray("\0\x01\xff", 3)},
                  {4, -2},
                  {5, 0x12345678}};
    int n = 0;
    r.setClassKey(cRegistry::HKEY_LOCAL_MACHINE);
    r.setSectionKey("Software\\Tarnwix\\Values");
    for (const auto& v : values) {
        r.setValueKey(QString("v%1").arg(n++));
        r.setValueType(v.type);
        r.setValue(v.value);
    }
    return readFile(path);
}

} // namespace

QList<QByteArray> RegistryFileCheck::seeds() {
    return readFiles(sourceFolder(QStringLiteral("tests/registry/golden")),
                     QStringLiteral("*.reg")) +
           QList<QByteArray>{
               storeWritten(),
               "\xEF\xBB\xBFREGEDIT4\n; by hand\n\n[hkey_classes_root\\.c]\n@ = \"x\"\n"
               "\"Long\"=hex(7):61,00,\\\n  62,00,00\n\"n\"=dword:2A\n"
               "[HKEY_CURRENT_CONFIG]\n\"\"=hex(0):\n[HKEY_USERS\\a\\b\\c]\n",
               "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\C.Source\\shell]"
               "\r\n\"caf\xe9\"=\"latin \xe9\"\r\n",
               "REGEDIT4\r\n",
           };
}

// Pieces of the format, and whole lines of it, which leave an input
// readable where they land between two lines.
QList<QByteArray> RegistryFileCheck::tokens() {
    return {
        "[",
        "]",
        "\\",
        "\"",
        "=",
        "@",
        ",",
        ";",
        " ",
        "\t",
        "\r\n",
        "\n",
        "\r",
        "\\\r\n  ",
        "hex:",
        "hex(2):",
        "hex(7):",
        "hex(5):",
        "hex(1):",
        "hex(ffff):",
        "dword:",
        "ff",
        "00",
        "0",
        "7",
        "g",
        "REGEDIT4",
        "\\\"",
        "\\\\",
        "\xc3\xa9",
        "\xff",
        "\xef\xbb\xbf",
        "-",
        "%PATH%",
        QByteArray("\0", 1),
        "[HKEY_CLASSES_ROOT\\",
        "[HKEY_LOCAL_MACHINE]",
        "HKEY_CURRENT_USER",
        "@=\"\"\r\n",
        "\r\n[HKEY_CURRENT_USER\\Software\\x y]\r\n",
        "\r\n\"n\"=dword:ffffffff\r\n",
        "\r\n@=hex(2):25,00,00\r\n",
    };
}

QString RegistryFileCheck::operator()(const QByteArray& input, Choices&) {
    const registry::RegFileContent once = registry::parseRegFile(input);
    if (!once.ok)
        return once.error.isEmpty() ? QStringLiteral("a refused input without a reason")
                                    : QString();
    const QByteArray written = registry::writeRegFile(once.tree);
    const registry::RegFileContent twice = registry::parseRegFile(written);
    if (!twice.ok)
        return QStringLiteral("what was written cannot be read: ") + twice.error;
    if (twice.tree != once.tree)
        return QStringLiteral("read(write(read(x))) != read(x)");
    if (registry::writeRegFile(twice.tree) != written)
        return QStringLiteral("writing again gives other bytes");
    ++accepted;
    return QString();
}

} // namespace fuzz
