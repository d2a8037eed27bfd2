#include "mainwindow/KeyUses.h"

#include "editor/EditorKeys.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>

QString keyTakenBeforeCommands(const QMenuBar& menus, const QKeySequence& keys) {
    if (keys.isEmpty())
        return QString();
    if (editor::editorKeepsKey(keys))
        return QStringLiteral("is one of the editor's own keys");
    for (const QAction* menu : menus.actions()) {
        if (menu->isSeparator() || !menu->isVisible() ||
            QKeySequence::mnemonic(menu->text()) != keys)
            continue;
        QString name = menu->text();
        name.remove(QLatin1Char('&'));
        return QStringLiteral("opens the ") + name + QStringLiteral(" menu");
    }
    return QString();
}
