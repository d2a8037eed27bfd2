#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

namespace run {

// A module put where the engine should load it from.
struct PlacedModule {
    QString name;     // as the engine names it: "qagame"
    QString location; // the mod folder (loose files) or the package file
    bool inPackage = false;
    QDateTime builtAt; // when its build wrote it
};

// A line to add after an engine line: what its lines mean for the mod.
struct Verdict {
    QString text;
    bool good = false; // green; red otherwise
};

struct EngineReading {
    enum class Kind { Plain, Warning, Failure };
    Kind kind = Kind::Plain;
    QString text; // the line without the engine's colour codes
    std::optional<Verdict> verdict;
};

// Reads the dedicated server's console line by line: which file each module
// was loaded from (the mod's own, another one, or a native library), the
// failures (ERROR:, a server crash, VM_Create ... failed, a map not found),
// the warnings, and the map being played. After a reload was asked for (a
// map command on a running server) it says whether the modules came back
// from their places.
class EngineLineReader {
public:
    // Before the engine starts, and again before each reload.
    void setPlacedModules(QVector<PlacedModule> modules);
    void reloadAsked();
    bool reloadPending() const { return reloadWaited; }
    // The reload was not seen (the engine ended, or said nothing in time):
    // the verdict for it, nothing when none was waited for.
    std::optional<Verdict> reloadNotSeen(const QString& reason);

    EngineReading read(const QString& line);

    // The map the server runs, from its lines; empty before the first.
    QString currentMap() const { return map; }

    // A line without the engine's colour codes (^1, ^7, ...).
    static QString withoutColours(const QString& line);

private:
    struct Load {
        QString module;
        QString source;         // where the last "found" line says it came from
        bool fromPlace = false; // the source is the module's place
        bool asksForNative = false;
        QString ownRefused; // why the mod's own file was passed over
    };
    const PlacedModule* placeOf(const QString& module) const;
    std::optional<Verdict> loaded(const QString& module);
    std::optional<Verdict> loadedNative(const QString& library);
    std::optional<Verdict> failed(const QString& text);
    Verdict otherModule(const QString& reason);

    QVector<PlacedModule> placed;
    std::optional<Load> load;
    bool reloadWaited = false;
    QString map;
};

} // namespace run
