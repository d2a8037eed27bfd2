#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace editor {

// The stored properties of a control: names with values, in the order they
// were written. A value equal to its default is not stored.
class PropertyBag {
public:
    void writeProperty(const QString& name, const QVariant& value, const QVariant& defaultValue);
    // The stored value, or the default when the name is not stored.
    QVariant readProperty(const QString& name, const QVariant& defaultValue) const;
    QStringList names() const; // in writing order

private:
    QVector<QPair<QString, QVariant>> entries;
};

// A failed property assignment, as the platform numbers them.
struct PropertyError {
    enum Code { None = 0, NotSupportedAtRunTime = 382, NotPermitted = 387, NotSupported = 438 };
    Code code = None;
    explicit operator bool() const { return code != None; }
};

} // namespace editor
