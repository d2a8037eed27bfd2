/*
 * Sets the view's tab distance once at construction and again at each font change its event filter
 * sees.
 */
#include "editor/TabStops.h"

#include "editor/TabWidth.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextEdit>

namespace editor {

TabStops::TabStops(QPlainTextEdit& v) : QObject(&v), view(v) {
    view.installEventFilter(this);
    apply();
}

void TabStops::apply() {
    const qreal distance = tabDistance(QFontMetricsF(view.font()));
    if (!qFuzzyCompare(view.tabStopDistance(), distance))
        view.setTabStopDistance(distance);
}

bool TabStops::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &view && event->type() == QEvent::FontChange)
        apply();
    // The event is only watched: the view must still handle its own font change.
    return false;
}

} // namespace editor
