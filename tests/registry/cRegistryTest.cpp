// The registry class over a store of its own.
#include "RegistryTestSupport.h"

#include <QDir>

using registry::RegistryError;
using registry_test::raised;

namespace {

constexpr qint32 HKCR = cRegistry::HKEY_CLASSES_ROOT;
constexpr qint32 HKLM = cRegistry::HKEY_LOCAL_MACHINE;

class cRegistryTest : public registry_test::StoreTest {};

} // namespace

TEST_F(cRegistryTest, MissingValueGivesTheDefault) {
    cRegistry r = at(HKCR, "Nowhere", "x");
    r.setDefault(5);
    r.setValueType(4);
    EXPECT_EQ(r.Value(), QVariant(5));
    EXPECT_EQ(r.ValueType(), 4);
    at(HKCR, "Somewhere").CreateKey();
    r.setSectionKey("Somewhere");
    EXPECT_EQ(r.Value(), QVariant(5));
}

TEST_F(cRegistryTest, TextsStoreTheirTypeByThePercentRule) {
    qputenv("TARNWIX_REG_TEST", "/opt/q3");
    qunsetenv("TARNWIX_REG_UNSET");
    const struct {
        const char* written;
        int typeGiven;
        int typeStored;
        const char* readBack;
    } cases[] = {
        {"%TARNWIX_REG_TEST%/bin", 1, 2, "/opt/q3/bin"},
        {"a%TARNWIX_REG_TEST%%TARNWIX_REG_TEST%", 1, 2, "a/opt/q3/opt/q3"},
        {"100%", 1, 1, "100%"},
        {"%%", 2, 1, "%%"},
        {"plain", 2, 1, "plain"},
        {"%TARNWIX_REG_UNSET%", 1, 2, "%TARNWIX_REG_UNSET%"},
        {"%TARNWIX_REG_UNSET%TARNWIX_REG_TEST%", 1, 2, "%TARNWIX_REG_UNSET/opt/q3"},
        {"50% off, 20% on", 1, 2, "50% off, 20% on"},
        {"caf\xc3\xa9 \xe2\x82\xac", 1, 1, "caf\xc3\xa9 \xe2\x82\xac"},
        {"", 1, 1, ""},
    };
    for (const auto& c : cases) {
        cRegistry r = at(HKCR, "Texts", "v");
        r.setValueType(c.typeGiven);
        r.setValue(QString::fromUtf8(c.written));
        EXPECT_EQ(r.LastWrittenValue(), QVariant(QString::fromUtf8(c.written)));
        r.setValueType(0);
        EXPECT_EQ(r.Value(), QVariant(QString::fromUtf8(c.readBack))) << c.written;
        EXPECT_EQ(r.ValueType(), c.typeStored) << c.written;
    }
}

TEST_F(cRegistryTest, BytesAndNumbersReadBackAsWritten) {
    const QByteArray bytes("\x00\x01\xfe\xff", 4);
    const struct {
        int typeGiven;
        QVariant written;
        QVariant readBack; // invalid: nothing stored
        int typeStored;
    } cases[] = {
        {3, bytes, bytes, 3},
        {3, QByteArray(), QByteArray(), 3},
        {4, 0x12345678, 0x12345678, 4},
        {4, -1, -1, 4},
        {4, QVariant::fromValue<short>(-2), -2, 4},
        {4, QVariant::fromValue<quint32>(0xfffffffeu), -2, 4},
        // Big-endian numbers are written in the machine's order all the same.
        {5, 7, 7, 4},
        {4, QVariant::fromValue<qint64>(1), QVariant(), 0},
        {4, 1.5, QVariant(), 0},
        {4, QString("5"), QVariant(), 0},
        {7, QString("a"), QVariant(), 0},
        {6, QString("a"), QVariant(), 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        cRegistry r = at(HKLM, "Numbers", QString::number(n++));
        r.setValueType(c.typeGiven);
        r.setValue(c.written);
        r.setValueType(0);
        r.setDefault(QString("none"));
        const QVariant expected = c.readBack.isValid() ? c.readBack : QVariant(QString("none"));
        EXPECT_EQ(r.Value(), expected) << n;
        EXPECT_EQ(r.ValueType(), c.typeStored) << n;
    }
}

TEST_F(cRegistryTest, StoredTypesFromTheFile) {
    writeStore("REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\Kinds]\r\n"
               "\"be\"=hex(5):12,34,56,78\r\n"
               "\"multi\"=hex(7):61,00,62,63,00,00\r\n"
               "\"expand\"=hex(2):25,54,41,52,4e,57,49,58,5f,52,45,47,5f,54,45,53,54,25,00\r\n"
               "\"odd\"=hex(8):01,02\r\n"
               "\"short\"=hex(4):01,02\r\n"
               "\"latin\"=hex(1):63,61,66,e9,00\r\n");
    qputenv("TARNWIX_REG_TEST", "x y");
    const struct {
        const char* name;
        QVariant value;
        int type;
    } cases[] = {
        {"be", 0x12345678, 5},
        {"multi", QString("a") + QChar(0) + QString("bc"), 7},
        {"expand", QString("x y"), 2},
        {"odd", QByteArray("\x01\x02"), 8},
        {"short", QString("default"), 4},
        {"latin", QString::fromUtf8("caf\xc3\xa9"), 1},
    };
    for (const auto& c : cases) {
        cRegistry r = at(HKCR, "kinds", c.name);
        r.setDefault(QString("default"));
        EXPECT_EQ(r.Value(), c.value) << c.name;
        EXPECT_EQ(r.ValueType(), c.type) << c.name;
    }
}

TEST_F(cRegistryTest, NamesCompareWithoutCase) {
    cRegistry r = at(HKCR, "Software\\Tarnwix", "Path");
    r.setValueType(1);
    r.setValue(QString("one"));
    r.setSectionKey("SOFTWARE\\tarnwix");
    r.setValueKey("PATH");
    EXPECT_TRUE(r.KeyExists());
    EXPECT_EQ(r.Value(), QVariant(QString("one")));
    r.setValue(QString("two"));
    QStringList names;
    int count = -1;
    EXPECT_TRUE(r.EnumerateValues(names, count));
    EXPECT_EQ(names, QStringList{"Path"}); // the first spelling stays
    EXPECT_EQ(r.Value(), QVariant(QString("two")));
    EXPECT_FALSE(at(HKLM, "Software\\Tarnwix").KeyExists()); // the roots are apart
}

TEST_F(cRegistryTest, KeysAreMadeEnumeratedAndDeleted) {
    cRegistry r = at(HKCR, "Top\\Without");
    EXPECT_FALSE(r.KeyExists());
    EXPECT_TRUE(r.CreateKey());
    EXPECT_TRUE(r.CreateKey()); // an existing key counts as made
    QStringList names{"stale"};
    int count = -1;
    EXPECT_TRUE(r.EnumerateSections(names, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(names.isEmpty());

    for (const char* name : {"b", "C", "a"})
        at(HKCR, QString("Top\\") + name).CreateKey();
    cRegistry top = at(HKCR, "Top");
    EXPECT_TRUE(top.EnumerateSections(names, count));
    EXPECT_EQ(names, (QStringList{"a", "b", "C", "Without"}));
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(at(HKCR, "Missing").EnumerateSections(names, count));
    EXPECT_EQ(count, 0);

    for (const char* value : {"z", "", "y"}) {
        cRegistry v = at(HKCR, "Top", value);
        v.setValueType(1);
        v.setValue(QString("x"));
    }
    EXPECT_TRUE(top.EnumerateValues(names, count));
    EXPECT_EQ(names, (QStringList{"z", "", "y"}));
    EXPECT_EQ(count, 3);
    cRegistry y = at(HKCR, "Top", "y");
    EXPECT_TRUE(y.DeleteValue());
    EXPECT_TRUE(top.EnumerateValues(names, count));
    EXPECT_EQ(count, 2);

    EXPECT_TRUE(r.DeleteKey());
    EXPECT_FALSE(r.KeyExists());
    EXPECT_TRUE(top.KeyExists());
}

TEST_F(cRegistryTest, EveryErrorWithItsNumberSourceAndDescription) {
    at(HKCR, "Parent\\Child").CreateKey();
    at(HKCR, "Key").CreateKey();
    const struct {
        const char* what;
        std::function<void()> action;
        qint32 number;
        QString description;
    } cases[] = {
        {"CreateKey with an empty name", [&] { at(HKCR, "a\\\\b").CreateKey(); }, 26001,
         "Failed to create registry Key: 'a\\\\b"},
        {"CreateKey under no root", [&] { at(0, "a").CreateKey(); }, 26001,
         "Failed to create registry Key: 'a"},
        {"DeleteKey of a missing key", [&] { at(HKCR, "Gone").DeleteKey(); }, 26001,
         "Failed to delete registry Key: '-2147483648',Section: 'Gone"},
        {"DeleteKey with subkeys", [&] { at(HKCR, "Parent").DeleteKey(); }, 26001,
         "Failed to delete registry Key: '-2147483648',Section: 'Parent"},
        {"DeleteValue of a missing key", [&] { at(HKLM, "Gone", "v").DeleteValue(); }, 26001,
         "Failed to open key '-2147483646',Section: 'Gone' for delete access"},
        {"DeleteValue of a missing value", [&] { at(HKCR, "Key", "v").DeleteValue(); }, 26001,
         "Failed to delete registry Key: '-2147483648',Section: 'Key',Key: 'v"},
        {"setValue under a bad key",
         [&] {
             cRegistry r = at(HKCR, "Bad\\", "v");
             r.setValueType(1);
             r.setValue(QString("text"));
         },
         26001,
         "Failed to set registry value Key: '-2147483648',Section: 'Bad\\',Key: 'v' to value: "
         "'text'"},
        {"setValue of type 3 with a text",
         [&] {
             cRegistry r = at(HKCR, "Key", "v");
             r.setValueType(3);
             r.setValue(QString("text"));
         },
         26001, "Application-defined or object-defined error"},
        {"CreateAdditionalEXEAssociations with two items",
         [&] {
             cRegistry r = at(HKCR, "");
             r.CreateAdditionalEXEAssociations("Key", {"a", "b"});
         },
         -2147194452,
         "Invalid parameter list passed to CreateAdditionalEXEAssociations - expected "
         "Name/Text/Command"},
        {"CreateAdditionalEXEAssociations before the class",
         [&] {
             cRegistry r = at(HKCR, "");
             r.CreateAdditionalEXEAssociations("No.Class", {"a", "b", "c"});
         },
         -2147194451, "Error - attempt to create additional associations before class defined."},
    };
    for (const auto& c : cases) {
        const RegistryError error = raised(c.action);
        EXPECT_EQ(error.Number(), c.number) << c.what;
        EXPECT_EQ(error.Source(), QString("Tarnwix.cRegistry")) << c.what;
        EXPECT_EQ(error.Description(), c.description) << c.what;
    }
    // A bad type-3 write has made its key all the same.
    EXPECT_TRUE(at(HKCR, "Key").KeyExists());
}

TEST_F(cRegistryTest, AStoreThatCannotBeReadFailsEnumerationAndWrites) {
    QDir().mkpath(storePath()); // a folder where the file should be
    cRegistry r = at(HKCR, "Key", "v");
    r.setDefault(9);
    EXPECT_EQ(r.Value(), QVariant(9));
    EXPECT_FALSE(r.KeyExists());
    QStringList names;
    int count = -1;
    EXPECT_TRUE(r.EnumerateValues(names, count));
    EXPECT_EQ(count, 0);
    const RegistryError error = raised([&] { r.EnumerateSections(names, count); });
    EXPECT_EQ(error.Number(), -2147194454);
    EXPECT_TRUE(error.Description().contains(storePath())) << qPrintable(error.Description());
    EXPECT_EQ(raised([&] { r.CreateKey(); }).Number(), 26001);
    r.setValueType(1);
    EXPECT_EQ(raised([&] { r.setValue(QString("x")); }).Number(), 26001);
    EXPECT_TRUE(QFileInfo(storePath()).isDir());
}

TEST_F(cRegistryTest, ExeAssociationQuotesTheProgramOnceUnderBothRoots) {
    const struct {
        const char* path;
        const char* command;
    } cases[] = {
        {"/opt/My Mods/tarnwix", "\"/opt/My Mods/tarnwix\" \"%1\""},
        {"  \"/opt/tarnwix\"  ", "\"/opt/tarnwix\" \"%1\""},
        {"\"/opt/half", "\"/opt/half\" \"%1\""},
    };
    for (const auto& c : cases) {
        cRegistry r(storePath());
        r.CreateEXEAssociation(c.path, "C.Source", "C Source", "C", "&Open");
        EXPECT_EQ(r.ClassKey(), HKLM);
        for (const auto& [root, prefix] : {std::pair{HKCR, ""}, {HKLM, "SOFTWARE\\Classes\\"}}) {
            const auto read = [&, root = root, prefix = prefix](const char* section) {
                cRegistry k = at(root, QString(prefix) + section);
                return k.Value();
            };
            EXPECT_EQ(read(".C"), QVariant(QString("C.Source")));
            EXPECT_EQ(read("C.Source"), QVariant(QString("C Source")));
            EXPECT_EQ(read("C.Source\\shell\\open"), QVariant(QString("&Open")));
            EXPECT_EQ(read("C.Source\\shell\\open\\command"), QVariant(QString(c.command)))
                << c.path;
        }
    }
    QStringList verbs;
    int count = 0;
    at(HKCR, "C.Source\\shell").EnumerateSections(verbs, count);
    EXPECT_EQ(verbs, QStringList{"open"});
    EXPECT_FALSE(at(HKCR, "C.Source\\DefaultIcon").KeyExists());
}

TEST_F(cRegistryTest, ExeAssociationOptionalVerbsAndIcon) {
    cRegistry r(storePath());
    r.CreateEXEAssociation("/p/t", "Mod.File", "Mod", "mod", "", true, "", true, "Make", true, "",
                           3);
    const struct {
        const char* section;
        const char* value;
    } cases[] = {
        {"Mod.File\\shell\\open", "&Open"},
        {"Mod.File\\shell\\print", "&Print"},
        {"Mod.File\\shell\\print\\command", "\"/p/t\" /p \"%1\""},
        {"Mod.File\\shell\\new", "Make"},
        {"Mod.File\\shell\\new\\command", "\"/p/t\" /n \"%1\""},
        {"Mod.File\\shell\\add", "&Install mod"},
        {"Mod.File\\shell\\add\\command", "\"/p/t\" /a \"%1\""},
        {"Mod.File\\DefaultIcon", "\"/p/t\",3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(at(HKCR, c.section).Value(), QVariant(QString(c.value))) << c.section;
        EXPECT_EQ(at(HKLM, QString("SOFTWARE\\Classes\\") + c.section).Value(),
                  QVariant(QString(c.value)))
            << c.section;
    }
}

TEST_F(cRegistryTest, AdditionalAssociationsAddVerbsToAClass) {
    cRegistry r(storePath());
    r.CreateEXEAssociation("/p/t", "C.Source", "C Source", "C");
    r.setClassKey(HKCR);
    r.CreateAdditionalEXEAssociations(
        "C.Source", {"build", "&Build", "\"/p/t\" /b \"%1\"", "edit", "&Edit", "/p/t"});
    EXPECT_EQ(at(HKCR, "C.Source\\shell\\build").Value(), QVariant(QString("&Build")));
    EXPECT_EQ(at(HKLM, "SOFTWARE\\Classes\\C.Source\\shell\\build\\command").Value(),
              QVariant(QString("\"/p/t\" /b \"%1\"")));
    EXPECT_EQ(at(HKCR, "C.Source\\shell\\edit\\command").Value(), QVariant(QString("/p/t")));
}

TEST_F(cRegistryTest, AnAssociationThatFailsHalfWayKeepsWhatItWrote) {
    cRegistry r(storePath());
    const RegistryError error =
        raised([&] { r.CreateEXEAssociation("/p/t", "Bad\\\\Class", "Bad", "bad"); });
    EXPECT_EQ(error.Description(), QString("Failed to set registry value Key: '-2147483648',"
                                           "Section: 'Bad\\\\Class',Key: '' to value: 'Bad'"));
    EXPECT_EQ(at(HKCR, ".bad").Value(), QVariant(QString("Bad\\\\Class")));
    EXPECT_EQ(at(HKLM, "SOFTWARE\\Classes\\.bad").Value(), QVariant(QString("Bad\\\\Class")));
}
