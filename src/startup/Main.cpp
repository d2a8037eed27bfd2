#include "startup/Main.h"

#include "editor/ReadAhead.h"
#include "mainwindow/Icons.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSplash.h"
#include "platform/CommandPaths.h"
#include "platform/FreedMemory.h"
#include "registry/FileAssociations.h"
#include "settings/EditorSettings.h"
#include "settings/SettingsStore.h"
#include "startup/Instance.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace startup {

namespace {

QString ownCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Relative paths mean this process's folder, not the first instance's.
    return platform::CommandLineFromArguments(arguments, QDir::currentPath());
}

void showMainWindow(frmSplash* splash, const QString& commandLine) {
    auto* main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(main, &QObject::destroyed, qApp, &QCoreApplication::quit);
    main->setSplash(splash);
    main->setOwnCommandLine(commandLine);
    main->setInstanceHost(&mainWindowInstance());
    main->Form_Load();
    editor::dropReadAheads(); // those the load did not take
}

// Takes away what the starts put on the user's desktop; for the install's
// uninstall step and for anyone leaving a copy behind.
int Unregister(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList failures =
        registry::unregisterDesktopAssociations(registry::DesktopFolders::fromEnvironment());
    for (const QString& failure : failures)
        std::fprintf(stderr, "Tarnwix: --unregister: %s\n", qPrintable(failure));
    return failures.isEmpty() ? 0 : 1;
}

} // namespace

void showFirstWindow(const QString& commandLine, bool showSplash) {
    if (!showSplash) {
        showMainWindow(nullptr, commandLine);
        return;
    }
    // The files named are read while the splash shows, so that the main
    // window shows them in its first frame.
    editor::readAhead(platform::PathsFromCommand(commandLine));
    auto* splash = new frmSplash([commandLine](frmSplash* s) { showMainWindow(s, commandLine); });
    splash->show();
    splash->repaint();
}

int Main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], "--unregister") == 0)
        return Unregister(argc, argv);
    platform::takeLargeBlocksFromTheSystem();
    const QString commandLine = ownCommandLine(argc, argv);
    if (!IsFirstInstance(QLatin1String(kInstanceMutexName))) {
        // A second start shows nothing: it hands its command line over and ends.
        const QDeadlineTimer deadline(kForwardTimeoutMs);
        QCoreApplication app(argc, argv);
        const bool found = FindPreviousInstance(deadline);
        if (found && ForwardToPreviousInstance(commandLine, deadline))
            return 0;
        const QByteArray what =
            commandLine.isEmpty() ? QByteArray("this start") : commandLine.toLocal8Bit();
        if (found)
            std::fprintf(stderr,
                         "Tarnwix: the running Tarnwix did not answer within %d ms; it may "
                         "still take %s once it does.\n",
                         kForwardTimeoutMs, what.constData());
        else
            std::fprintf(stderr,
                         "Tarnwix: another Tarnwix holds the instance lock but no window of it "
                         "answered within %d ms; %s was not handed over.\n",
                         kForwardTimeoutMs, what.constData());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwix"));
    QApplication::setWindowIcon(icons::programIcon());
    // The splash closes before the main window shows; only the main window's
    // end ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    showFirstWindow(commandLine, readEditorSettings(*makeUserSettingsBackend()).showSplash);
    return app.exec();
}

} // namespace startup
