#pragma once

#include "commands/Command.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class QAction;

namespace commands {

// Every command of the program. A subsystem adds the commands it carries out
// and reports the situations it owns; the registry keeps each command's
// enabled state to its rule, and its key to the user's choice or the default.
// The main window places the actions; the palette and the Keyboard page read
// the same list.
class CommandRegistry : public QObject {
    Q_OBJECT
public:
    explicit CommandRegistry(QObject* parent = nullptr);
    ~CommandRegistry() override;

    // Adds a command and makes its action (owned by the registry). An id
    // registered twice is a programming error: the second is refused (null).
    QAction* add(Command command);

    QAction* action(const QString& id) const;
    const Command* command(const QString& id) const;
    // Ids in the order they were added.
    QStringList ids() const;

    // Where the main window placed a command ("File" for the File menu), so
    // lists name it as the user finds it; empty for one in no menu.
    void setPlace(const QString& id, const QString& place);
    QString place(const QString& id) const;

    // Runs a command as a click would: only when it is enabled. True when it ran.
    bool trigger(const QString& id);

    Situations situations() const { return now; }
    void setSituation(Situation situation, bool on);
    bool isEnabled(const QString& id) const;

    // The key in effect; an empty sequence clears it.
    QKeySequence shortcut(const QString& id) const;
    void setShortcut(const QString& id, const QKeySequence& keys);
    // Other commands that use keys now, for the Keyboard page's conflicts.
    QStringList commandsUsing(const QKeySequence& keys, const QString& except = QString()) const;

signals:
    // Before a command's handler runs, from a menu, the toolbar, a key or
    // the palette.
    void commandStarted(const QString& id);
    void shortcutChanged(const QString& id);

private:
    struct Entry;
    Entry* find(const QString& id) const;
    void applyEnabled(Entry& entry);
    void applyShortcut(Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries;
    QHash<QString, Entry*> byId;
    Situations now = 0;
};

} // namespace commands
