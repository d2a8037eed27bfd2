#include "mainwindow/TabStrip.h"

#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

namespace {

// Tabs with their caption under the icon, so that all three captions fit a
// narrow pane in full.
class CaptionUnderIconTabBar : public QTabBar {
public:
    explicit CaptionUnderIconTabBar(QWidget* parent) : QTabBar(parent) {}

protected:
    QSize tabSizeHint(int index) const override {
        const QFontMetrics metrics = fontMetrics();
        const int width = qMax(iconSize().width(), metrics.horizontalAdvance(tabText(index)));
        return {width + 2 * kPadding, iconSize().height() + metrics.height() + 3 * kPadding};
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            const QRect r = tabRect(i);
            const QRect iconRect(r.center().x() - iconSize().width() / 2, r.top() + kPadding,
                                 iconSize().width(), iconSize().height());
            tabIcon(i).paint(&painter, iconRect);
            const QRect textRect(r.left(), iconRect.bottom() + 1, r.width(),
                                 r.bottom() - iconRect.bottom() - kPadding);
            painter.drawItemText(textRect, Qt::AlignHCenter | Qt::AlignVCenter, option.palette,
                                 isTabEnabled(i), tabText(i), QPalette::WindowText);
        }
    }

private:
    static constexpr int kPadding = 4;
};

} // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), bar(new CaptionUnderIconTabBar(this)) {
    bar->setShape(QTabBar::RoundedSouth);
    bar->setDrawBase(true);
    bar->setExpanding(false);
    bar->setUsesScrollButtons(false);
    bar->setElideMode(Qt::ElideNone);
    bar->setIconSize(QSize(16, 16));
    connect(bar, &QTabBar::currentChanged, this, [this]() { Q_EMIT Click(); });
}

int TabStrip::selectedIndex() const {
    return bar->currentIndex() + 1;
}

void TabStrip::select(int index) {
    bar->setCurrentIndex(index - 1);
}

int TabStrip::count() const {
    return bar->count();
}

void TabStrip::resizeEvent(QResizeEvent*) {
    const int h = bar->sizeHint().height();
    bar->setGeometry(0, height() - h, width(), h);
}
