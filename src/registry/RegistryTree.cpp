/*
 * Holds the registry in memory as a fixed set of root keys with nested subkeys and values. Names
 * match without regard to case but keep the spelling they were first given. Subkeys stay sorted by
 * that same comparison, which the binary search in lowerBound depends on; values stay in the order
 * they were added. Paths are split at backslashes and checked before the tree is walked, and an
 * empty path means the root itself.
 */
#include "registry/RegistryTree.h"

#include <QStringList>
#include <algorithm>

namespace registry {

bool sameName(const QString& a, const QString& b) {
    // Must compare as lowerBound does, or the search would miss keys that count as the same.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasNoControlCharacters(const QString& text) {
    // Refuses line breaks, tabs and NUL among others, so a name cannot break out of its line in
    // the store file.
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

bool isValidKeyName(const QString& name) {
    return !name.isEmpty() && name.size() <= 255 && !name.contains(QLatin1Char('\\')) &&
           hasNoControlCharacters(name);
}

bool isValidValueName(const QString& name) {
    // Unlike a key name this may be empty, which is the key's default value, and may contain
    // backslashes.
    return name.size() <= 16383 && hasNoControlCharacters(name);
}

const RegValue* RegKey::value(const QString& name) const {
    for (const RegValue& v : valueList)
        if (sameName(v.name, name))
            return &v;
    return nullptr;
}

// Setting "PATH" where "Path" exists replaces type and data but keeps the name "Path" and its
// place. The name is not checked here.
void RegKey::setValue(const QString& name, quint32 type, const QByteArray& data) {
    for (RegValue& v : valueList) {
        if (sameName(v.name, name)) {
            v.type = type;
            v.data = data;
            return;
        }
    }
    valueList.push_back({name, type, data});
}

bool RegKey::removeValue(const QString& name) {
    for (int i = 0; i < valueList.size(); ++i) {
        if (sameName(valueList[i].name, name)) {
            valueList.removeAt(i);
            return true;
        }
    }
    return false;
}

std::vector<RegKey>::const_iterator RegKey::lowerBound(const QString& name) const {
    // The first subkey not below the name: with "Alpha" and "Gamma", "beta" gives "Gamma", which
    // is also where addChild inserts it.
    return std::lower_bound(subkeys.begin(), subkeys.end(), name,
                            [](const RegKey& key, const QString& n) {
                                return key.name().compare(n, Qt::CaseInsensitive) < 0;
                            });
}

const RegKey* RegKey::child(const QString& name) const {
    const auto at = lowerBound(name);
    return at != subkeys.end() && sameName(at->name(), name) ? &*at : nullptr;
}

RegKey* RegKey::child(const QString& name) {
    return const_cast<RegKey*>(std::as_const(*this).child(name));
}

RegKey& RegKey::addChild(const QString& name) {
    const auto at = lowerBound(name);
    if (at != subkeys.end() && sameName(at->name(), name))
        return subkeys[size_t(at - subkeys.begin())];
    // Inserting can move the other subkeys of this key, so pointers to them do not outlast it.
    return *subkeys.insert(at, RegKey(name));
}

bool RegKey::removeChild(const QString& name) {
    const auto at = lowerBound(name);
    if (at == subkeys.end() || !sameName(at->name(), name))
        return false;
    subkeys.erase(at);
    return true;
}

bool RegKey::operator==(const RegKey& other) const {
    // Stricter than lookup: the case of names and the order of values count. The comparison goes
    // down through all subkeys.
    return keyName == other.keyName && valueList == other.valueList && subkeys == other.subkeys;
}

const std::array<RegistryTree::Root, 5>& RegistryTree::roots() {
    // The order is also that of rootKeys: rootOf uses a position in this list as the index there.
    static const std::array<Root, 5> list = {{{HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
                                              {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
                                              {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
                                              {HKEY_USERS, "HKEY_USERS"},
                                              {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"}}};
    return list;
}

QString RegistryTree::rootName(qint32 handle) {
    for (const Root& r : roots())
        if (r.handle == handle)
            return QLatin1String(r.name);
    return QString();
}

qint32 RegistryTree::rootHandle(const QString& name) {
    for (const Root& r : roots())
        if (sameName(name, QLatin1String(r.name)))
            return r.handle;
    // 0 stands for no root; the parser relies on it to refuse an unknown name.
    return 0;
}

const RegKey* RegistryTree::rootOf(qint32 handle) const {
    for (size_t i = 0; i < roots().size(); ++i)
        if (roots()[i].handle == handle)
            return &rootKeys[i];
    return nullptr;
}

namespace {

// The names of a key path; false when one of them is not a key name.
bool splitPath(const QString& path, QStringList* names) {
    names->clear();
    if (path.isEmpty())
        return true;
    *names = path.split(QLatin1Char('\\'));
    // An empty name is not valid, so "A\\B" and "A\" fail here.
    return std::all_of(names->begin(), names->end(), isValidKeyName);
}

} // namespace

RegKey* RegistryTree::find(qint32 root, const QString& path) {
    return const_cast<RegKey*>(std::as_const(*this).find(root, path));
}

const RegKey* RegistryTree::find(qint32 root, const QString& path) const {
    const RegKey* key = rootOf(root);
    QStringList names;
    if (!key || !splitPath(path, &names))
        return nullptr;
    for (const QString& name : names) {
        key = key->child(name);
        if (!key)
            return nullptr;
    }
    return key;
}

RegKey* RegistryTree::create(qint32 root, const QString& path) {
    RegKey* key = const_cast<RegKey*>(rootOf(root));
    QStringList names;
    if (!key || !splitPath(path, &names))
        return nullptr;
    // The whole path was checked above, so a bad name leaves no half-made branch. Keys already
    // there are reused; adding below a key does not move the key itself.
    for (const QString& name : names)
        key = &key->addChild(name);
    return key;
}

bool RegistryTree::remove(qint32 root, const QString& path) {
    // "A\B\C" gives the name "C" and the parent "A\B". Without a backslash cut is -1: the name is
    // the whole path and the parent is the root.
    const int cut = path.lastIndexOf(QLatin1Char('\\'));
    const QString name = path.mid(cut + 1);
    const RegKey* key = find(root, path);
    // A root, a missing key and a key that still has subkeys are refused; values do not prevent
    // removal and go with the key.
    if (path.isEmpty() || !key || !key->children().empty())
        return false;
    RegKey* parent = find(root, cut < 0 ? QString() : path.left(cut));
    return parent && parent->removeChild(name);
}

} // namespace registry
