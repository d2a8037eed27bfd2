#pragma once

#include <QString>
#include <QStringList>

namespace run {

// The commands typed into the console line, the last one Up away. Going up
// and then down again brings back what was being typed.
class CommandHistory {
public:
    // A command typed again right after itself is kept once; blank ones are
    // not kept.
    void add(const QString& command);
    // Up: the command before the one shown (current is what the line holds).
    QString older(const QString& current);
    // Down: the command after it, and at the end what was being typed.
    QString newer(const QString& current);
    const QStringList& commands() const { return entries; }

    static constexpr int kLimit = 100;

private:
    QStringList entries;
    qsizetype position = 0; // entries.size(): on the line being typed
    QString typing;
};

} // namespace run
