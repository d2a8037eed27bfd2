#pragma once

#include "settings/SettingsStore.h"

#include <QMap>
#include <QStringList>

namespace test_support {

// A settings store in memory that notes the keys read and written, in order.
class MapSettingsBackend : public SettingsBackend {
public:
    QMap<QString, QString> values;
    QStringList reads, writes;
    bool read(const QString& key, QString* value) override {
        reads << key;
        if (!values.contains(key))
            return false;
        *value = values.value(key);
        return true;
    }
    void write(const QString& key, const QString& value) override {
        writes << key;
        values[key] = value;
    }
};

} // namespace test_support
