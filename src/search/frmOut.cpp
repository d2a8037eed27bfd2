#include "search/frmOut.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

frmOut::frmOut(Search search, QWidget* parent) : QMdiSubWindow(parent), search(std::move(search)) {
    setObjectName(QStringLiteral("frmOut"));
    setWindowTitle(QStringLiteral("Output"));
    setAttribute(Qt::WA_DeleteOnClose);

    log = new QPlainTextEdit(this);
    log->setObjectName(QStringLiteral("Text1"));
    log->setReadOnly(true);
    // A caret to go from hit to hit with the keys.
    log->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    log->setLineWrapMode(QPlainTextEdit::NoWrap);
    log->installEventFilter(this);
    log->viewport()->installEventFilter(this);
    setWidget(log);

    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(100);
    connect(timer, &QTimer::timeout, this, &frmOut::Timer1_Timer);
    timer->start();
}

void frmOut::Timer1_Timer() {
    if (!searchPending || work.running())
        return;
    searchPending = false;
    setWindowTitle(windowTitle() + QStringLiteral(" - Searching..."));
    run = search();
    work.start({[this](editor::SliceClock& clock) {
        QVector<search::LogLine> found;
        const bool done = run->searchMore(clock, found);
        append(found);
        if (done) {
            run.reset();
            setWindowTitle(QStringLiteral("Output"));
        }
        return done;
    }});
}

void frmOut::append(const QVector<search::LogLine>& lines) {
    if (lines.isEmpty())
        return;
    QString text;
    for (const search::LogLine& line : lines)
        text += line.text + QLatin1Char('\n');
    QTextCursor end(log->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    places += lines;
}

bool frmOut::hitAt(int logLine, QString* path, int* line) const {
    if (logLine < 0 || logLine >= places.size() || places[logLine].path.isEmpty())
        return false;
    *path = places[logLine].path;
    *line = places[logLine].line;
    return true;
}

void frmOut::choose(int logLine) {
    QString path;
    int line = 0;
    if (hitAt(logLine, &path, &line))
        emit hitChosen(path, line);
}

bool frmOut::eventFilter(QObject* watched, QEvent* event) {
    if (watched == log->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::LeftButton) {
            choose(log->cursorForPosition(click->position().toPoint()).blockNumber());
            return true;
        }
    }
    if (watched == log && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(log->textCursor().blockNumber());
            return true;
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}
