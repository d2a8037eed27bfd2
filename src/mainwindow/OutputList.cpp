#include "mainwindow/OutputList.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

OutputList::OutputList(QListWidget& list, QStatusBar& statusBar)
    : list(list), result(new QLabel(&statusBar)) {
    result->setObjectName(QStringLiteral("lblBuildResult"));
    result->setContentsMargins(4, 0, 4, 0);
    result->hide();
    statusBar.insertWidget(0, result);
    // Every line is one line of the same font; a long output lays out fast.
    list.setUniformItemSizes(true);
    // Only a move the list did not make itself changes whether it follows:
    // growing keeps the value where it was.
    QObject::connect(list.verticalScrollBar(), &QScrollBar::valueChanged, &list, [this](int value) {
        followEnd = value >= this->list.verticalScrollBar()->maximum();
    });
}

void OutputList::clear() {
    list.clear();
    followEnd = true;
}

void OutputList::appendLine(const QString& text) {
    append(text, false);
}

void OutputList::appendFailedLine(const QString& text) {
    append(text, true);
}

void OutputList::append(const QString& text, bool failed) {
    auto* item = new QListWidgetItem(text, &list);
    if (failed)
        item->setForeground(QColor(Qt::red));
    if (!followEnd || scrollPending)
        return;
    // Once for all the lines that come together.
    scrollPending = true;
    QTimer::singleShot(0, &list, [this] {
        scrollPending = false;
        if (followEnd)
            list.scrollToBottom();
    });
}

void OutputList::showBuildResult(const QString& text, bool failed) {
    result->setText(text);
    result->setStyleSheet(failed ? QStringLiteral("color: red;") : QString());
    result->setVisible(!text.isEmpty());
}

int OutputList::currentLine() const {
    return list.currentRow();
}

void OutputList::setCurrentLine(int index) {
    list.setCurrentRow(index);
    if (QListWidgetItem* item = list.item(index))
        list.scrollToItem(item);
}
