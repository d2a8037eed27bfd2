// The store file: its format read and written, and the store around it.
#include "RegistryTestSupport.h"

#include "registry/FileAssociations.h"
#include "registry/RegFile.h"

#include <QDir>
#include <QFile>

using registry::parseRegFile;
using registry::RegistryTree;
using registry::writeRegFile;

namespace {

constexpr qint32 HKCR = cRegistry::HKEY_CLASSES_ROOT;
constexpr qint32 HKLM = cRegistry::HKEY_LOCAL_MACHINE;

QByteArray golden(const char* name) {
    QFile file(QStringLiteral(TARNWIX_SOURCE_DIR "/tests/registry/golden/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class RegFileStore : public registry_test::StoreTest {};

} // namespace

TEST(RegFile, EveryKindOfValueSurvivesWritingAndReading) {
    RegistryTree tree;
    registry::RegKey* key = tree.create(HKCR, "Odd \"Names\"\\caf\xc3\xa9 ]x");
    ASSERT_NE(key, nullptr);
    key->setValue("", 1, QByteArray("default\0", 8));
    key->setValue("@", 1, QByteArray("at sign\0", 8));
    key->setValue("back\\slash \"q\"", 1, QByteArray("a\\b \"c\"\0", 8));
    key->setValue("lines", 1, QByteArray("one\r\ntwo\0", 9));
    key->setValue("tab", 1, QByteArray("a\tb\0", 4));
    key->setValue("no zero", 1, QByteArray("x", 1));
    key->setValue("invalid", 1, QByteArray("\xff\xfe\0", 3));
    key->setValue("expand", 2, QByteArray("%P%\0", 4));
    key->setValue("bytes", 3, QByteArray("\0\x7f\x80\xff", 4));
    key->setValue("empty", 3, QByteArray());
    key->setValue("dword", 4, QByteArray("\x78\x56\x34\x12", 4));
    key->setValue("short dword", 4, QByteArray("\x01", 1));
    key->setValue("big", 5, QByteArray("\x12\x34\x56\x78", 4));
    key->setValue("multi", 7, QByteArray("a\0b\0\0", 5));
    key->setValue("none", 0, QByteArray("z", 1));
    key->setValue("huge type", 0xffffffffu, QByteArray());
    tree.create(HKLM, "Empty\\Leaf");
    tree.create(HKLM, "")->setValue("root value", 4, QByteArray(4, '\0'));
    tree.create(registry::HKEY_CURRENT_CONFIG, "Config");

    const QByteArray written = writeRegFile(tree);
    const registry::RegFileContent read = parseRegFile(written);
    ASSERT_TRUE(read.ok) << qPrintable(read.error);
    EXPECT_TRUE(read.tree == tree);
    EXPECT_EQ(writeRegFile(read.tree), written);
    EXPECT_TRUE(written.startsWith("REGEDIT4\r\n\r\n"));
    EXPECT_TRUE(written.contains("\"dword\"=dword:12345678\r\n"));
    EXPECT_TRUE(written.contains("\"back\\\\slash \\\"q\\\"\"=\"a\\\\b \\\"c\\\"\"\r\n"));
    EXPECT_TRUE(written.contains("\"multi\"=hex(7):61,00,62,00,00\r\n"));
    EXPECT_TRUE(written.contains("[HKEY_LOCAL_MACHINE\\Empty\\Leaf]\r\n\r\n"));
}

TEST(RegFile, ReadsWhatRegeditWritesAndWhatHandsChange) {
    const QByteArray text = "\xEF\xBB\xBFREGEDIT4\n"
                            "; a comment\n"
                            "\n"
                            "  [hkey_classes_root\\.c]  \n"
                            "@ = \"C.Source\"\n"
                            "\"Long\"=hex:01,02,\\\n"
                            "  03,04,\\\n"
                            "  05\n"
                            "\"Small\"=dword:2a\n"
                            "[HKEY_CLASSES_ROOT\\.C]\r\n"
                            "\"Small\"=dword:FFFFFFFF\r\n";
    const registry::RegFileContent read = parseRegFile(text);
    ASSERT_TRUE(read.ok) << qPrintable(read.error);
    const registry::RegKey* key = read.tree.find(HKCR, ".C");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->name(), QString(".c"));
    ASSERT_EQ(key->values().size(), 3);
    EXPECT_EQ(key->value("")->data, QByteArray("C.Source\0", 9));
    EXPECT_EQ(key->value("long")->data, QByteArray("\x01\x02\x03\x04\x05"));
    EXPECT_EQ(key->value("small")->data, QByteArray("\xff\xff\xff\xff"));
    EXPECT_TRUE(parseRegFile("").ok);
    EXPECT_TRUE(parseRegFile("\r\n \r\n").ok);
}

TEST(RegFile, TextsThatAreNoStoreFileAreErrorsWithTheirLine) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"Windows Registry Editor Version 5.00\r\n", 1},
        {"[HKEY_CLASSES_ROOT\\a]\r\n", 1},
        {"REGEDIT4\r\n\"v\"=\"x\"\r\n", 2},
        {"REGEDIT4\r\n[HKEY_NOWHERE\\a]\r\n", 2},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a\\\\b]\r\n", 2},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a\\]\r\n", 2},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a\r\n", 2},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"v\"=\"open\r\n", 3},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"v\"=\"x\" y\r\n", 3},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"v\"=\"\\n\"\r\n", 3},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"v\"\"x\"\r\n", 3},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"v\"=dword:123456789\r\n", 3},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"v\"=dword:\r\n", 3},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"v\"=hex:1g\r\n", 3},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"v\"=hex:100\r\n", 3},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"v\"=hex:01,\r\n", 3},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"v\"=hex(x):01\r\n", 3},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"v\"=hex:01,\\\r\n", 3},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"v\"=-\r\n", 3},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\nv=\"x\"\r\n", 3},
        {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"a\rb\"=\"x\"\r\n", 3},
    };
    for (const auto& c : cases) {
        const registry::RegFileContent read = parseRegFile(c.text);
        EXPECT_FALSE(read.ok) << c.text;
        EXPECT_TRUE(read.error.startsWith(QString("line %1:").arg(c.line)))
            << c.text << " gave " << qPrintable(read.error);
    }
}

TEST_F(RegFileStore, TheThreeAssociationsByteForByte) {
    cRegistry r(storePath());
    registry::registerClasses(r, "/opt/Tarnwix Mods/tarnwix");
    EXPECT_EQ(storeBytes(), golden("associations.reg"));
}

TEST_F(RegFileStore, ACorruptStoreIsKeptAsideAndTheStoreStartsEmpty) {
    const QByteArray corrupt = "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"v\"=\"unended\r\n";
    writeStore(corrupt);
    QFile(storePath()).copy(storePath() + ".corrupt"); // an earlier one stays too
    cRegistry r = at(HKCR, "a", "v");
    r.setDefault(0);
    EXPECT_EQ(r.Value(), QVariant(0));
    EXPECT_FALSE(QFile::exists(storePath()));
    QFile kept(storePath() + ".corrupt-2");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), corrupt);

    writeStore(corrupt);
    r.setValueType(1);
    r.setValue(QString("fresh"));
    EXPECT_TRUE(QFile::exists(storePath() + ".corrupt-3"));
    EXPECT_EQ(r.Value(), QVariant(QString("fresh")));
    EXPECT_TRUE(parseRegFile(storeBytes()).ok);
}

TEST_F(RegFileStore, AWriteThatChangesNothingLeavesTheFileAlone) {
    cRegistry r = at(HKCR, ".C");
    r.setValueType(1);
    r.setValue(QString("C.Source"));
    // The same content written by a hand: a rewrite would drop the comment.
    const QByteArray byHand = "REGEDIT4\n; mine\n[HKEY_CLASSES_ROOT\\.c]\n@=\"C.Source\"\n";
    writeStore(byHand);
    r.setValue(QString("C.Source"));
    r.CreateKey();
    EXPECT_EQ(storeBytes(), byHand);
    r.setValue(QString("Other"));
    EXPECT_FALSE(storeBytes().contains("; mine"));
}
