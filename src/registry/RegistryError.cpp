/*
 * Builds the message that what() hands out: source (number): description (reason).
 */
#include "registry/RegistryError.h"

namespace registry {

RegistryError::RegistryError(qint32 number, QString description, QString reason)
    : number(number), source(QStringLiteral("Tarnwix.cRegistry")),
      description(std::move(description)), reason(std::move(reason)) {
    // The parameters are already moved from, so description and reason are read through this.
    QString text = QStringLiteral("%1 (%2): %3").arg(source).arg(number).arg(this->description);
    if (!this->reason.isEmpty())
        text += QStringLiteral(" (") + this->reason + QLatin1Char(')');
    message = text.toUtf8();
}

} // namespace registry
