#include "registry/RegistryError.h"

namespace registry {

RegistryError::RegistryError(qint32 number, QString description)
    : number(number), source(QStringLiteral("Tarnwix.cRegistry")),
      description(std::move(description)) {
    message = QStringLiteral("%1 (%2): %3").arg(source).arg(number).arg(this->description).toUtf8();
}

} // namespace registry
