#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <array>
#include <vector>

namespace registry {

// The predefined root keys, as their handle values.
inline constexpr qint32 HKEY_CLASSES_ROOT = qint32(0x80000000u);
inline constexpr qint32 HKEY_CURRENT_USER = qint32(0x80000001u);
inline constexpr qint32 HKEY_LOCAL_MACHINE = qint32(0x80000002u);
inline constexpr qint32 HKEY_USERS = qint32(0x80000003u);
inline constexpr qint32 HKEY_CURRENT_CONFIG = qint32(0x80000005u);

// The stored value types.
inline constexpr quint32 REG_SZ = 1;
inline constexpr quint32 REG_EXPAND_SZ = 2;
inline constexpr quint32 REG_BINARY = 3;
inline constexpr quint32 REG_DWORD = 4;
inline constexpr quint32 REG_DWORD_BIG_ENDIAN = 5;
inline constexpr quint32 REG_MULTI_SZ = 7;

// A value as the registry holds it: its type and its bytes (texts in the code
// page with their terminating zero, numbers little-endian).
struct RegValue {
    QString name;
    quint32 type = 0;
    QByteArray data;
    bool operator==(const RegValue& other) const {
        return name == other.name && type == other.type && data == other.data;
    }
};

// Names compare without regard to case; each keeps the case it was made with.
bool sameName(const QString& a, const QString& b);
// A key name: 1 to 255 characters, no backslash, no control character.
bool isValidKeyName(const QString& name);
// A value name: up to 16383 characters, no control character.
bool isValidValueName(const QString& name);
// Texts the store file can hold between quotes.
bool hasNoControlCharacters(const QString& text);

class RegKey {
public:
    explicit RegKey(QString name = QString()) : keyName(std::move(name)) {}

    const QString& name() const { return keyName; }
    // In the order they were first written.
    const QVector<RegValue>& values() const { return valueList; }
    const RegValue* value(const QString& name) const;
    // Replaces the value of that name where it stands, or appends it.
    void setValue(const QString& name, quint32 type, const QByteArray& data);
    bool removeValue(const QString& name);

    // Subkeys in the registry's order: by name, without regard to case.
    const std::vector<RegKey>& children() const { return subkeys; }
    RegKey* child(const QString& name);
    const RegKey* child(const QString& name) const;
    // The subkey of that name, made when missing.
    RegKey& addChild(const QString& name);
    bool removeChild(const QString& name);

    bool operator==(const RegKey& other) const;
    bool operator!=(const RegKey& other) const { return !(*this == other); }

private:
    std::vector<RegKey>::const_iterator lowerBound(const QString& name) const;

    QString keyName;
    QVector<RegValue> valueList;
    std::vector<RegKey> subkeys;
};

// All roots with their keys.
class RegistryTree {
public:
    struct Root {
        qint32 handle;
        const char* name;
    };
    // In the order the store file lists them.
    static const std::array<Root, 5>& roots();
    // The root's name ("HKEY_CLASSES_ROOT"), or empty for another handle.
    static QString rootName(qint32 handle);
    // The handle of a root name (any case), or 0.
    static qint32 rootHandle(const QString& name);

    // The key, or nullptr when it or its root does not exist or the path is
    // not one. An empty path is the root itself.
    const RegKey* find(qint32 root, const QString& path) const;
    RegKey* find(qint32 root, const QString& path);
    // Makes the missing keys of the path; nullptr for a bad root or name.
    RegKey* create(qint32 root, const QString& path);
    // Deletes a key that has no subkeys; a root is never deleted.
    bool remove(qint32 root, const QString& path);

    const RegKey& rootKey(int index) const { return rootKeys[size_t(index)]; }
    bool operator==(const RegistryTree& other) const { return rootKeys == other.rootKeys; }
    bool operator!=(const RegistryTree& other) const { return !(*this == other); }

private:
    const RegKey* rootOf(qint32 handle) const;
    std::array<RegKey, 5> rootKeys;
};

} // namespace registry
