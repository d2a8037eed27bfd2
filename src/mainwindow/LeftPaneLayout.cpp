#include "mainwindow/LeftPaneLayout.h"

LeftPaneLayout layOutLeftPane(double height, double splitterLeft, double splitterWidth,
                              double dirTop) {
    LeftPaneLayout l;
    l.tabStripHeight = height;
    l.pageHeight = height - 800;
    l.dirHeight = l.pageHeight / 4;
    l.fileTop = dirTop + l.dirHeight + 50;
    l.fileHeight = l.pageHeight * 0.67;
    l.treeHeight = l.pageHeight;
    l.splitterHeight = height;
    l.paneWidth = splitterLeft + splitterWidth;
    l.tabStripWidth = l.paneWidth;
    l.firstPageWidth = l.paneWidth - 120;
    l.browserListWidth = l.firstPageWidth - 120;
    l.otherPageWidth = l.firstPageWidth - 120;
    l.treeWidth = l.otherPageWidth;
    return l;
}
