#pragma once

#include <QByteArray>
#include <QFile>

namespace bench_support {

// True when CTest runs the benchmark only to check that it still works.
inline bool smoke() {
    return qEnvironmentVariableIsSet("TARNWIX_BENCH_SMOKE");
}

// A positive number from the environment, else the fallback.
inline qint64 environmentNumber(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

// A field of /proc/self/status in kB ("VmHWM:" the peak, "VmRSS:" now); -1
// where there is none.
inline qint64 statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace bench_support
