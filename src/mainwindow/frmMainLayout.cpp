// The main window's parts and their layout arithmetic.
#include "mainwindow/frmMain.h"

#include "mainwindow/Icons.h"
#include "mainwindow/LeftPaneLayout.h"
#include "mainwindow/MdiArrange.h"
#include "mainwindow/PaneEdge.h"
#include "mainwindow/Program.h"
#include "mainwindow/SplitterBar.h"
#include "mainwindow/TabStrip.h"
#include "platform/FixedWidthFont.h"
#include "platform/Twips.h"
#include "run/EngineConsoleLine.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <type_traits>

namespace {

// Design-time sizes, in twips.
constexpr double kInitialPaneWidth = 3000;
constexpr double kSplitterWidth = 48;
constexpr double kOutputPaneHeight = 1800;
constexpr double kDriveListHeight = 315;
constexpr double kDirTop = 400;

QFont courier() {
    return platform::fixedWidthFont(QStringLiteral("Courier New"), 9.75);
}

// What a screen reader reads for the control. A tree without a header still
// offers its column by name; unnamed it would be Qt's "1".
template <typename Widget> Widget* spoken(Widget* widget, const QString& name) {
    widget->setAccessibleName(name);
    if constexpr (std::is_base_of_v<QTreeWidget, Widget>) {
        widget->setHeaderHidden(true);
        widget->setHeaderLabels({name});
    }
    return widget;
}

int px(double twips) {
    return platform::twipsToPixelsX(twips);
}
int py(double twips) {
    return platform::twipsToPixelsY(twips);
}

template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

void frmMain::buildWindow() {
    auto* frame = new QWidget(this);
    setCentralWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Top band: the rebar with the toolbar band and the find band.
    picHolder = named(new QWidget(frame), "picHolder");
    cReBar1 = named(new QWidget(picHolder), "cReBar1");
    auto* holderLayout = new QVBoxLayout(picHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(cReBar1);
    cReBar1->installEventFilter(this);
    auto* bands = new QHBoxLayout(cReBar1);
    bands->setContentsMargins(2, 2, 2, 2);
    cToolbar1 = named(new QToolBar(cReBar1), "cToolbar1");
    cToolbar1->setProperty("bandKey", QStringLiteral("Toolbar1"));
    cToolbar1->setIconSize(QSize(16, 16));
    bands->addWidget(cToolbar1);
    auto* findBand = named(new QWidget(cReBar1), "Toolbar2");
    findBand->setProperty("bandKey", QStringLiteral("Toolbar2"));
    auto* findLayout = new QHBoxLayout(findBand);
    findLayout->setContentsMargins(6, 0, 0, 0);
    findLayout->addWidget(named(new QLabel(QStringLiteral("Find"), findBand), "lblBandText"));
    auto* Picture2 = named(new QWidget(findBand), "Picture2");
    auto* boxLayout = new QHBoxLayout(Picture2);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    findBox = spoken(named(new QComboBox(Picture2), "fndText"), QStringLiteral("Find"));
    findBox->setEditable(true);
    findBox->lineEdit()->setAccessibleName(QStringLiteral("Find"));
    findBox->setInsertPolicy(QComboBox::NoInsert);
    findBox->setMinimumWidth(180);
    findButton = named(new QPushButton(QStringLiteral("Find"), Picture2), "cmdFind");
    boxLayout->addWidget(findBox);
    boxLayout->addWidget(findButton);
    findLayout->addWidget(Picture2);
    bands->addWidget(findBand);
    bands->addStretch();
    column->addWidget(picHolder);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    column->addLayout(middle, 1);
    buildLeftPane();
    middle->addWidget(Picture1);
    mdi = named(new QMdiArea(frame), "MDIClient");
    mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The document area may shrink to nothing, so any stored placement fits.
    mdi->setMinimumSize(1, 1);
    // Child windows are kept inside the area when they first show.
    mdi->viewport()->installEventFilter(this);
    middle->addWidget(mdi, 1);

    Picture3 = named(new QWidget(frame), "Picture3");
    Picture3->setFixedHeight(py(kOutputPaneHeight));
    outputList = spoken(named(new QListView(Picture3), "lstOut"), QStringLiteral("Output"));
    outputList->setFont(courier());
    Picture3->installEventFilter(this);
    outputEdge = named(new PaneEdge(*Picture3, frame), "picOutputEdge");
    outputEdge->heightChosen = [this](int pixels) {
        program->buildSettings.outputPaneHeight = int(platform::pixelsToTwipsY(pixels));
    };
    column->addWidget(outputEdge);
    column->addWidget(Picture3);
    consoleLine = new run::EngineConsoleLine(frame);
    consoleLine->setFont(courier());
    consoleLine->setEnabled(false);
    column->addWidget(consoleLine);

    statusBarWidget = named(new QStatusBar(this), "sbStatusBar");
    const char* panelNames[3] = {"Panel1", "Panel2", "Panel3"};
    for (int i = 0; i < 3; ++i) {
        statusPanels[i] = named(new QLabel(statusBarWidget), panelNames[i]);
        statusPanels[i]->setContentsMargins(4, 0, 4, 0);
        if (i == 0)
            statusBarWidget->addWidget(statusPanels[i]);
        else
            statusBarWidget->addPermanentWidget(statusPanels[i]);
    }
    statusPanels[0]->setText(QStringLiteral("Status"));
    encodingPanel = named(new QLabel(statusBarWidget), "sbEncoding");
    encodingPanel->setContentsMargins(4, 0, 4, 0);
    statusBarWidget->insertPermanentWidget(1, encodingPanel);
    // Right beside the line panel, which leaves it the rest of the width.
    caretPanel = named(new QLabel(statusBarWidget), "sbCaretPlace");
    caretPanel->setContentsMargins(4, 0, 4, 0);
    statusBarWidget->insertWidget(1, caretPanel, 1);
    codePanel = named(new QLabel(statusBarWidget), "sbCodeIntel");
    codePanel->setContentsMargins(4, 0, 4, 0);
    statusBarWidget->insertWidget(2, codePanel, 2);
    setStatusBar(statusBarWidget);
    picHolder_Resize();
}

void frmMain::buildLeftPane() {
    Picture1 = named(new QWidget(centralWidget()), "Picture1");
    tbsOptions = named(new TabStrip(Picture1), "tbsOptions");
    const char* tabCaptions[3] = {"FileView", "StructView", "File Browser"};
    for (int i = 0; i < 3; ++i)
        tbsOptions->tabs()->addTab(icons::tabImage(i), QString::fromLatin1(tabCaptions[i]));
    connect(tbsOptions, &TabStrip::Click, this, &frmMain::tbsOptions_Click);

    for (int i = 0; i < 3; ++i)
        picOptions[i] = named(new QWidget(Picture1), "picOptions");
    picOptions[0]->setProperty("index", 0);
    picOptions[1]->setProperty("index", 1);
    picOptions[2]->setProperty("index", 2);

    fileTree = spoken(named(new QTreeWidget(picOptions[0]), "Code1"), QStringLiteral("FileView"));
    structureTree =
        spoken(named(new QTreeWidget(picOptions[1]), "List1"), QStringLiteral("StructView"));
    driveList = named(new QComboBox(picOptions[2]), "Drive1");
    driveList->setGeometry(0, 0, 100, py(kDriveListHeight));
    folderTree = spoken(named(new QTreeWidget(picOptions[2]), "Dir1"), QStringLiteral("Folders"));
    folderTree->move(0, py(kDirTop));
    fileList = spoken(named(new QListWidget(picOptions[2]), "File1"), QStringLiteral("Files"));

    auto* bar = named(new SplitterBar(Picture1), "picVert");
    picVert = bar;
    // The pane starts wide enough for every tab caption in full.
    const int paneWidth =
        qMax(px(kInitialPaneWidth), tbsOptions->tabs()->sizeHint().width() + px(kSplitterWidth));
    picVert->setGeometry(paneWidth - px(kSplitterWidth), 0, px(kSplitterWidth), 100);
    connect(bar, &SplitterBar::MouseDown, this, &frmMain::picVert_MouseDown);
    connect(bar, &SplitterBar::MouseMove, this, &frmMain::Form_MouseMove);
    connect(bar, &SplitterBar::MouseUp, this, &frmMain::Form_MouseUp);

    Picture1->setFixedWidth(paneWidth);
    Picture1->installEventFilter(this);
    for (QWidget* w : Picture1->findChildren<QWidget*>())
        w->installEventFilter(this);
    tbsOptions_Click();
}

void frmMain::picHolder_Resize() {
    // The holder is exactly as high as the band container lays itself out.
    picHolder->setFixedHeight(cReBar1->sizeHint().height());
}

void frmMain::Picture1_Resize() {
    const double tx = platform::twipsPerPixelX();
    const double ty = platform::twipsPerPixelY();
    const LeftPaneLayout l =
        layOutLeftPane(Picture1->height() * ty, picVert->x() * tx, picVert->width() * tx, kDirTop);
    if (l.pageHeight <= 0 || l.treeWidth <= 0)
        return; // a window too small (or minimized) to lay out
    Picture1->setFixedWidth(px(l.paneWidth));
    tbsOptions->setGeometry(0, 0, px(l.tabStripWidth), py(l.tabStripHeight));
    for (int i = 0; i < 3; ++i)
        picOptions[i]->resize(px(i == 0 ? l.firstPageWidth : l.otherPageWidth), py(l.pageHeight));
    folderTree->setGeometry(0, py(kDirTop), px(l.browserListWidth), py(l.dirHeight));
    fileList->setGeometry(0, py(l.fileTop), px(l.browserListWidth), py(l.fileHeight));
    driveList->resize(px(l.browserListWidth), driveList->height());
    structureTree->setGeometry(0, 0, px(l.treeWidth), py(l.treeHeight));
    fileTree->setGeometry(0, 0, px(l.treeWidth), py(l.treeHeight));
    picVert->resize(picVert->width(), py(l.splitterHeight));
    picVert->raise();
}

void frmMain::Picture3_Resize() {
    outputList->setGeometry(0, 0, Picture3->width(), Picture3->height());
}

void frmMain::tbsOptions_Click() {
    for (int i = 0; i < tbsOptions->count(); ++i) {
        const bool selected = tbsOptions->selectedIndex() == i + 1;
        picOptions[i]->move(px(selected ? kShownPageLeft : kHiddenPageLeft), py(kPageTop));
        picOptions[i]->setEnabled(selected);
        picOptions[i]->setVisible(selected);
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (mdi && watched == mdi->viewport() && event->type() == QEvent::ChildAdded) {
        if (auto* child = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
    } else if (event->type() == QEvent::Show && qobject_cast<QMdiSubWindow*>(watched)) {
        auto* child = static_cast<QMdiSubWindow*>(watched);
        child->removeEventFilter(this);
        // After the area has placed it; the area puts new windows wherever
        // they overlap least, even beyond its edges.
        QTimer::singleShot(0, child, [this, child] {
            if (!child->isMinimized() && !child->isMaximized())
                child->setGeometry(
                    mdi_arrange::insideArea(child->geometry(), mdi->viewport()->size()));
        });
    } else if (watched == cReBar1 && event->type() == QEvent::LayoutRequest)
        picHolder_Resize();
    else if (watched == Picture1 && event->type() == QEvent::Resize)
        Picture1_Resize();
    else if (watched == Picture3 && event->type() == QEvent::Resize)
        Picture3_Resize();
    else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Tab anywhere in the left pane selects the next tab.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            const int next = tbsOptions->selectedIndex() == tbsOptions->count()
                                 ? 1
                                 : tbsOptions->selectedIndex() + 1;
            tbsOptions->select(next);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QRect frmMain::splitterLimit() const {
    // The frame's inside below its menu bar.
    const int menuHeight = menuBar()->isVisible() ? menuBar()->height() : 0;
    return QRect(mapToGlobal(QPoint(0, menuHeight)), QSize(width(), height() - menuHeight));
}

void frmMain::picVert_MouseDown(const QPoint& globalPos) {
    splitter.SplitterMouseDown(this, splitterLimit(), globalPos);
}

void frmMain::Form_MouseMove(const QPoint& globalPos) {
    splitter.SplitterFormMouseMove(globalPos);
}

void frmMain::Form_MouseUp(const QPoint& globalPos) {
    if (splitter.SplitterFormMouseUp(globalPos))
        Picture1_Resize();
}
