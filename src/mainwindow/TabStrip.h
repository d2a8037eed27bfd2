#pragma once

#include <QWidget>

class QTabBar;

// The left pane's tab strip: a frame as high as the pane with its tabs along
// the bottom edge; the pages lie above it.
class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);
    QTabBar* tabs() const { return bar; }
    int selectedIndex() const; // 1-based, as the tabs count
    void select(int index);    // 1-based
    int count() const;

Q_SIGNALS:
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* bar;
};
