#include "mainwindow/StatusMessage.h"

#include <QLabel>
#include <QStatusBar>

StatusMessage::StatusMessage(QStatusBar& bar) : label(new QLabel(&bar)) {
    label->setObjectName(QStringLiteral("lblStatusMessage"));
    label->setContentsMargins(4, 0, 4, 0);
    label->hide();
    bar.insertWidget(0, label);
}

void StatusMessage::show(const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

QString StatusMessage::text() const {
    return label->text();
}
