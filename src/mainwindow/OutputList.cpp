#include "mainwindow/OutputList.h"

#include <QListWidget>

void OutputList::clear() {
    list.clear();
}

void OutputList::appendLine(const QString& text) {
    list.addItem(text);
}
