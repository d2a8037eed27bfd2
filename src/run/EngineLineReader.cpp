/*
 * Follows a module load across several console lines and ends it with a verdict. A "Loading vm
 * file" line opens load, a "found" line records the source and compares it with the placed
 * modules, and a line reporting the module compiled, loaded or replaced by a library closes it.
 * The placed modules must be set before those lines arrive, since a module without a place gets no
 * verdict on its loading. reloadWaited lasts across lines until a verdict or reloadNotSeen()
 * settles it.
 */
#include "run/EngineLineReader.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace run {

namespace {

// Cleaned paths are compared first, which needs no file on disk; canonical paths then see through
// symbolic links. canonicalFilePath() is empty for a missing file, so without the isEmpty() test
// two missing files would count as the same place.
bool samePlace(const QString& printed, const QString& place) {
    if (QDir::cleanPath(printed) == QDir::cleanPath(place))
        return true;
    const QString a = QFileInfo(printed).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(place).canonicalFilePath();
}

QString builtText(const QDateTime& when) {
    return when.isValid()
               ? QStringLiteral(" (built %1)")
                     .arg(when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
               : QString();
}

const QRegularExpression vmCreateFailed(QStringLiteral("^VM_Create on \\S+ failed"));
const QRegularExpression loadingQvm(QStringLiteral("^Loading vm file vm/([^/\\s]+)\\.qvm"));
// Captures the module, "at" or "in", and the path. The path runs to the line's last quote, so
// quotes inside it are kept.
const QRegularExpression
    foundQvm(QStringLiteral("^File \"vm/([^/\"]+)\\.qvm\" found (at|in) \"(.*)\"$"));
const QRegularExpression compiledQvm(QStringLiteral("^VM file (\\S+) compiled to "));
const QRegularExpression loadedQvm(QStringLiteral("^(\\S+) loaded in \\d+ bytes on the hunk"));
const QRegularExpression loadedLibrary(QStringLiteral("^Sys_LoadGameDll\\((.*)\\) found vmMain"));
const QRegularExpression serverMap(QStringLiteral("^Server: (\\S+)$"));
const QRegularExpression statusMap(QStringLiteral("^map: (\\S+)$"));

// Failures are tested before warnings and match case exactly, while "Warning:" matches in any
// case.
EngineReading::Kind kindOf(const QString& line) {
    if (line.startsWith(QLatin1String("ERROR:")) ||
        line.contains(QLatin1String("Server crashed:")) ||
        line.contains(QLatin1String("Server fatal crashed:")) ||
        line.startsWith(QLatin1String("Can't find map ")) || vmCreateFailed.match(line).hasMatch())
        return EngineReading::Kind::Failure;
    if (line.startsWith(QLatin1String("Warning:"), Qt::CaseInsensitive))
        return EngineReading::Kind::Warning;
    return EngineReading::Kind::Plain;
}

} // namespace

QString EngineLineReader::withoutColours(const QString& line) {
    QString text;
    text.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Drops a caret together with the ASCII letter or digit after it: "^1Bad^7 map" becomes
        // "Bad map". Another caret stays, so "^^1x" gives "^x", and so does one at the end of the
        // line.
        if (line[i] == '^' && i + 1 < line.size() && line[i + 1].isLetterOrNumber() &&
            line[i + 1].unicode() < 0x80) {
            ++i;
            continue;
        }
        text += line[i];
    }
    return text;
}

void EngineLineReader::setPlacedModules(QVector<PlacedModule> modules) {
    placed = std::move(modules);
}

void EngineLineReader::reloadAsked() {
    reloadWaited = true;
    // A load still open from before the request must not supply the source or refusal for the new
    // one.
    load.reset();
}

std::optional<Verdict> EngineLineReader::reloadNotSeen(const QString& reason) {
    if (!reloadWaited)
        return std::nullopt;
    reloadWaited = false;
    return Verdict{QStringLiteral("The modules were not loaded again: ") + reason, false};
}

const PlacedModule* EngineLineReader::placeOf(const QString& module) const {
    for (const PlacedModule& m : placed)
        if (m.name.compare(module, Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

Verdict EngineLineReader::otherModule(const QString& reason) {
    // The text is put together from load before load is reset below.
    const QString module = load ? load->module : QStringLiteral("qagame");
    QString text =
        QStringLiteral("The engine is running another %1, not this mod's: %2").arg(module, reason);
    if (load && !load->ownRefused.isEmpty())
        text += QStringLiteral(", after passing over this mod's (%1)").arg(load->ownRefused);
    reloadWaited = false;
    load.reset();
    return {text, false};
}

std::optional<Verdict> EngineLineReader::loaded(const QString& module) {
    // A module can be reported both as compiled and as loaded on the hunk. The first report closes
    // the load, so the second finds none and adds no verdict.
    if (!load || load->module.compare(module, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const PlacedModule* place = placeOf(module);
    if (!place) {
        load.reset();
        return std::nullopt;
    }
    if (!load->fromPlace)
        return otherModule(
            QStringLiteral("it loaded vm/%1.qvm from \"%2\"").arg(module, load->source));
    const QString what =
        QStringLiteral("your %1.qvm%2").arg(place->name, builtText(place->builtAt));
    // Chosen before reloadWaited is cleared, as the wording depends on it.
    const QString text = reloadWaited ? QStringLiteral("Loaded again: running ") + what
                                      : QStringLiteral("Running ") + what;
    reloadWaited = false;
    load.reset();
    return Verdict{text, true};
}

std::optional<Verdict> EngineLineReader::loadedNative(const QString& library) {
    // The library line is not matched to a module by name; the open load tells which one it stands
    // for. A library in place of a placed module always counts as another module.
    if (!load || !placeOf(load->module)) {
        load.reset();
        return std::nullopt;
    }
    QString reason = QStringLiteral("it loaded the library %1").arg(library);
    if (load->asksForNative)
        reason += QStringLiteral(", which vm/%1.qvm in \"%2\" asks for (VM_MAGIC_USE_NATIVE)")
                      .arg(load->module, load->source);
    return otherModule(reason);
}

std::optional<Verdict> EngineLineReader::failed(const QString& text) {
    // A failure ends the open load in any case, but gives a verdict only while a reload is
    // awaited.
    load.reset();
    if (!reloadWaited)
        return std::nullopt;
    reloadWaited = false;
    return Verdict{QStringLiteral("The modules were not loaded again: ") + text, false};
}

EngineReading EngineLineReader::read(const QString& rawLine) {
    EngineReading reading;
    reading.text = withoutColours(rawLine);
    const QString line = reading.text.trimmed();
    reading.kind = kindOf(line);

    QRegularExpressionMatch m;
    if ((m = loadingQvm.match(line)).hasMatch()) {
        // A second look for the same module (its first file was passed over)
        // keeps why.
        const QString module = m.captured(1);
        // Only a different module starts afresh; a repeated line for the same one keeps ownRefused
        // for the verdict.
        if (!load || load->module.compare(module, Qt::CaseInsensitive) != 0)
            load = Load{module, QString(), false, false, QString()};
    } else if ((m = foundQvm.match(rawLine.trimmed())).hasMatch()) {
        // Read as printed: a "^" in a path is no colour code there.
        if (load && load->module.compare(m.captured(1), Qt::CaseInsensitive) == 0) {
            const PlacedModule* place = placeOf(load->module);
            load->source = m.captured(3);
            load->asksForNative = false;
            // "in" must go with a package and "at" with loose files. For a module with inPackage
            // false, "found at" gives false == false and the paths are then compared; "found in"
            // fails at once.
            load->fromPlace = place && place->inPackage == (m.captured(2) == QLatin1String("in")) &&
                              samePlace(load->source, place->location);
        }
    } else if (line.contains(QLatin1String("VM_MAGIC_USE_NATIVE"))) {
        if (load)
            load->asksForNative = true;
    } else if ((m = compiledQvm.match(line)).hasMatch() || (m = loadedQvm.match(line)).hasMatch()) {
        reading.verdict = loaded(m.captured(1));
    } else if ((m = loadedLibrary.match(line)).hasMatch()) {
        reading.verdict = loadedNative(m.captured(1));
    } else if ((m = serverMap.match(line)).hasMatch() || (m = statusMap.match(line)).hasMatch()) {
        map = m.captured(1);
    }

    // Runs after the matching above, so a warning that follows the "found" line of the mod's own
    // file is kept as the reason it was passed over: "Warning: bad header" stores "bad header".
    if (reading.kind == EngineReading::Kind::Warning && load && load->fromPlace)
        load->ownRefused = line.mid(line.indexOf(':') + 1).trimmed();
    else if (reading.kind == EngineReading::Kind::Failure)
        reading.verdict = failed(line);
    return reading;
}

} // namespace run
