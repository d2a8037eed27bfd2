#include "RegistryTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace registry_test {

cRegistry StoreTest::at(qint32 root, const QString& section, const QString& value) const {
    cRegistry r(storePath());
    r.setClassKey(root);
    r.setSectionKey(section);
    r.setValueKey(value);
    return r;
}

void StoreTest::writeStore(const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray StoreTest::storeBytes() const {
    QFile file(storePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace registry_test
