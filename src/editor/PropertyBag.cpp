#include "editor/PropertyBag.h"

#include <QStringList>

namespace editor {

void PropertyBag::writeProperty(const QString& name, const QVariant& value,
                                const QVariant& defaultValue) {
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].first == name) {
            entries.remove(i);
            break;
        }
    }
    if (value != defaultValue)
        entries.push_back({name, value});
}

QVariant PropertyBag::readProperty(const QString& name, const QVariant& defaultValue) const {
    for (const auto& entry : entries)
        if (entry.first == name)
            return entry.second;
    return defaultValue;
}

QStringList PropertyBag::names() const {
    QStringList out;
    for (const auto& entry : entries)
        out << entry.first;
    return out;
}

} // namespace editor
