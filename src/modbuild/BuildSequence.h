#pragma once

#include "modbuild/ModuleBatch.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <functional>

namespace modbuild {

class PaneSections;

// Builds modules one after another, each as a build run of its own whose
// output follows a line naming the module, and stops at the first that
// fails or when stopped. Nothing clears the pane: every module's output
// stays. At the end the pane gets one line per module built ("game: Build
// failed") and the status bar the whole ("Build succeeded: cgame, game,
// ui", "Build failed: game").
class BuildSequence : public QObject {
    Q_OBJECT
public:
    // Starts a module's build after what the pane holds; false when it ended
    // at once, before any tool ran (refused, or its files could not be
    // written).
    using StartBuild = std::function<bool(Q3Module module)>;
    using Finished = std::function<void(bool allBuilt)>;

    explicit BuildSequence(PaneSections& pane, QObject* parent = nullptr);

    // Ignored while a sequence runs.
    void start(const QVector<Q3Module>& modules, StartBuild startBuild, Finished finished = {});
    bool isRunning() const { return active; }
    // The build of the current module ended with the result it showed.
    void moduleEnded(const QString& result, bool failed);
    // No module after the current one; its end ends the sequence.
    void stop();

signals:
    void runningChanged(bool running);

private:
    void next();
    void finish();

    PaneSections& pane;
    QVector<Q3Module> modules;
    StartBuild startBuild;
    Finished finished;
    int current = 0;
    bool active = false;
    bool stopped = false;
    bool failed = false;
    QStringList results; // one line per module built
};

} // namespace modbuild
