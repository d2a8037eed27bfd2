#include "mainwindow/OutputList.h"

#include "mainwindow/OutputLines.h"

#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// Lines ask for no width of their own, so each is as wide as the pane and a
// longer one is shortened rather than scrolled to.
class PaneWideLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(1, QStyledItemDelegate::sizeHint(option, index).height());
    }
};

} // namespace

OutputList::OutputList(QListView& view, QStatusBar& statusBar)
    : view(view), model(new OutputLines(this)), result(new QLabel(&statusBar)) {
    result->setObjectName(QStringLiteral("lblBuildResult"));
    result->setContentsMargins(4, 0, 4, 0);
    result->hide();
    statusBar.insertWidget(0, result);
    view.setModel(model);
    view.setItemDelegate(new PaneWideLines(&view));
    // Every line is one line of the same font; a long output lays out fast.
    view.setUniformItemSizes(true);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setTextElideMode(Qt::ElideMiddle);
    view.setWordWrap(false);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.viewport()->installEventFilter(this);
    // Only a move the list did not make itself changes whether it follows:
    // growing keeps the value where it was.
    connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { followEnd = value >= this->view.verticalScrollBar()->maximum(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, &OutputList::followTheEnd);
    connect(&view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit lineActivated(index.row()); });
}

// Lines told to the pane reach it, also those of a build that ends as the
// program goes.
OutputList::~OutputList() {
    model->flush();
}

void OutputList::followTheEnd() {
    if (followEnd)
        view.scrollToBottom();
}

void OutputList::clear() {
    model->clear();
    followEnd = true;
}

void OutputList::appendLine(const QString& text) {
    appendStyledLine(text, modbuild::LineStyle::Plain);
}

void OutputList::appendFailedLine(const QString& text) {
    appendStyledLine(text, modbuild::LineStyle::Failed);
}

void OutputList::appendStyledLine(const QString& text, modbuild::LineStyle style) {
    model->append(text, style);
}

int OutputList::lineCount() const {
    return model->lineCount();
}

void OutputList::setLineStyle(int index, modbuild::LineStyle style) {
    model->setStyle(index, style);
}

void OutputList::setLineText(int index, const QString& text) {
    model->setText(index, text);
}

void OutputList::insertLine(int index, const QString& text) {
    model->insert(index, text);
}

void OutputList::removeLines(int index, int count) {
    model->remove(index, count);
}

void OutputList::showBuildResult(const QString& text, bool failed) {
    result->setText(text);
    result->setStyleSheet(failed ? QStringLiteral("color: red;") : QString());
    result->setVisible(!text.isEmpty());
}

int OutputList::currentLine() const {
    const QModelIndex current = view.currentIndex();
    return current.isValid() ? current.row() : -1;
}

void OutputList::setCurrentLine(int index) {
    model->flush();
    const QModelIndex at = model->index(index);
    view.setCurrentIndex(at);
    if (at.isValid())
        view.scrollTo(at);
}

// The whole line as a tooltip, only where it does not fit.
bool OutputList::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view.viewport() || event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex at = view.indexAt(help->pos());
    const QString text = at.data().toString();
    const int room = view.visualRect(at).width() -
                     2 * view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) - 4;
    if (!at.isValid() || view.fontMetrics().horizontalAdvance(text) <= room) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(
        help->globalPos(),
        QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(text.toHtmlEscaped()),
        view.viewport(), view.visualRect(at));
    return true;
}
