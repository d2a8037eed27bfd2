#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Qt's strings as text in the test's failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join("\", \"").prepend('"').append('"').toStdString() << '}';
}
