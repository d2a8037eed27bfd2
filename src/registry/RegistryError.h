#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace registry {

// A numbered error of the registry class, with its source and description,
// and why the store failed when it did.
class RegistryError : public std::exception {
public:
    RegistryError(qint32 number, QString description, QString reason = QString());

    qint32 Number() const { return number; }
    const QString& Source() const { return source; }
    const QString& Description() const { return description; }
    const QString& Reason() const { return reason; }
    const char* what() const noexcept override { return message.constData(); }

    static constexpr qint32 kFailed = 26001;
    static constexpr qint32 kEnumerationFailed = qint32(0x800469AAu);
    static constexpr qint32 kInvalidAssociationItems = qint32(0x800469ACu);
    static constexpr qint32 kClassNotDefined = qint32(0x800469ADu);

private:
    qint32 number;
    QString source;
    QString description;
    QString reason;
    QByteArray message;
};

} // namespace registry
