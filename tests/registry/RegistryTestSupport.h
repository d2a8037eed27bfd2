#pragma once

#include "registry/RegistryError.h"
#include "registry/cRegistry.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace registry_test {

// A store of its own in a temporary folder.
class StoreTest : public testing::Test {
protected:
    QString storePath() const { return dir.filePath(QStringLiteral("Tarnwix/registry.reg")); }
    cRegistry at(qint32 root, const QString& section, const QString& value = QString()) const;
    void writeStore(const QByteArray& bytes) const;
    QByteArray storeBytes() const;

    QTemporaryDir dir;
};

// The error the action raises; a failure when it raises none.
template <typename Action> registry::RegistryError raised(Action&& action) {
    try {
        action();
    } catch (const registry::RegistryError& error) {
        return error;
    }
    ADD_FAILURE() << "no error was raised";
    return registry::RegistryError(0, QString());
}

} // namespace registry_test
