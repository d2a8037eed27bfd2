#include "mainwindow/TabStrip.h"

#include <QTabBar>

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), bar(new QTabBar(this)) {
    bar->setShape(QTabBar::RoundedSouth);
    bar->setDrawBase(true);
    bar->setExpanding(false);
    // All three tabs stay in sight in a narrow pane: their texts shorten.
    bar->setUsesScrollButtons(false);
    bar->setElideMode(Qt::ElideRight);
    bar->setIconSize(QSize(14, 14));
    bar->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 4px; }"));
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
