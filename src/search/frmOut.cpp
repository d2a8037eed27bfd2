#include "search/frmOut.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

frmOut::frmOut(std::function<QStringList()> search, QWidget* parent)
    : QMdiSubWindow(parent), search(std::move(search)) {
    setObjectName(QStringLiteral("frmOut"));
    setWindowTitle(QStringLiteral("Output"));
    setAttribute(Qt::WA_DeleteOnClose);

    log = new QPlainTextEdit(this);
    log->setObjectName(QStringLiteral("Text1"));
    log->setReadOnly(true);
    log->setLineWrapMode(QPlainTextEdit::NoWrap);
    setWidget(log);

    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(100);
    connect(timer, &QTimer::timeout, this, &frmOut::Timer1_Timer);
    timer->start();
}

void frmOut::Timer1_Timer() {
    if (!searchPending)
        return;
    setWindowTitle(windowTitle() + QStringLiteral(" - Searching..."));
    const QStringList lines = search();
    QTextCursor end(log->document());
    end.movePosition(QTextCursor::End);
    end.insertText(lines.join('\n') + '\n');
    searchPending = false;
    setWindowTitle(QStringLiteral("Output"));
}
