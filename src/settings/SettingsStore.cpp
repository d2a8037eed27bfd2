#include "settings/SettingsStore.h"

#include "platform/RegularFile.h"

#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cmath>
#include <limits>

namespace {

// A "\x" escape in a hand-edited file can make half a surrogate pair, which
// no file can hold: written back, the value would change.
QString withoutLoneSurrogates(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// The files the store reads, as QSettings looks for them: the program's and
// the organization's, in the user's folder and then in the system's.
QStringList storeFiles(const QStringList& folders) {
    QStringList files;
    for (const QString& folder : folders)
        files << folder + QStringLiteral("/Tarnwix/Tarnwix.ini")
              << folder + QStringLiteral("/Tarnwix.ini");
    return files;
}

// QSettings reads its files as it is made, and a FIFO or a device among them
// would hold the start for ever: the user's own are moved aside, and the
// system's defaults are passed over while one of them is in the way.
std::unique_ptr<QSettings> openStore() {
    const QString userFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString userFile = storeFiles({userFolder}).first();
    bool userFilesUsable = true;
    for (const QString& file : storeFiles({userFolder}))
        userFilesUsable =
            platform::setAsideOddFile(file, QStringLiteral("settings file")) && userFilesUsable;
    if (!userFilesUsable)
        return nullptr;
    QStringList systemFolders =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    systemFolders << QLibraryInfo::path(QLibraryInfo::SettingsPath);
    systemFolders.removeAll(userFolder);
    bool systemInTheWay = false;
    for (const QString& file : storeFiles(systemFolders))
        systemInTheWay =
            platform::reportOddFile(file, QStringLiteral("settings file")) || systemInTheWay;
    if (systemInTheWay)
        return std::make_unique<QSettings>(userFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Tarnwix"), QStringLiteral("Tarnwix"));
}

class UserSettingsBackend : public SettingsBackend {
public:
    UserSettingsBackend() : settings(openStore()) {
        if (settings)
            settings->beginGroup(QStringLiteral("Settings"));
    }
    bool read(const QString& key, QString* value) override {
        if (!settings)
            return false;
        if (!settings->contains(key))
            return false;
        *value = withoutLoneSurrogates(settings->value(key).toString());
        return true;
    }
    // With no usable file the values live only until the program ends.
    void write(const QString& key, const QString& value) override {
        if (settings)
            settings->setValue(key, value);
    }

private:
    std::unique_ptr<QSettings> settings;
};

} // namespace

std::unique_ptr<SettingsBackend> makeUserSettingsBackend() {
    return std::make_unique<UserSettingsBackend>();
}

double SettingsStore::toNumber(const QString& text, double fallback) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // A single cannot hold more, and converting a larger double is undefined.
    return ok && std::fabs(value) <= std::numeric_limits<float>::max() ? double(float(value))
                                                                       : fallback;
}

bool SettingsStore::toBoolean(const QString& text, bool fallback) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    return ok ? number != 0 : fallback;
}

QString SettingsStore::fromNumber(double value) {
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return QString::number(value, 'f', 0);
    // The fewest decimals that read back as the same single; nine significant
    // digits always do.
    const double single = double(float(value));
    for (int decimals = 0; decimals <= 9; ++decimals) {
        const QString text = QString::number(single, 'f', decimals);
        if (toNumber(text, 0) == single)
            return text;
    }
    return QString::number(single, 'g', 9);
}

QString SettingsStore::fromBoolean(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString SettingsStore::readText(const char* key, const QString& fallback) {
    QString value;
    return backend.read(QLatin1String(key), &value) ? value : fallback;
}

void SettingsStore::readAll(Settings& s,
                            const std::function<void(const Placement&)>& applyPlacement) {
    const Placement defaults;
    Placement placement;
    auto number = [this](const char* key, double fallback) {
        QString text;
        return backend.read(QLatin1String(key), &text) ? toNumber(text, fallback) : fallback;
    };
    placement.left = number("MainLeft", defaults.left);
    applyPlacement(placement);
    placement.top = number("MainTop", defaults.top);
    applyPlacement(placement);
    placement.width = number("MainWidth", defaults.width);
    applyPlacement(placement);
    placement.height = number("MainHeight", defaults.height);
    applyPlacement(placement);

    const Settings d;
    s.ftpPath = readText("ftpPath", d.ftpPath);
    s.webPath = readText("webPath", d.webPath);
    s.emaPath = readText("emaPath", d.emaPath);
    s.comPath = readText("comPath", d.comPath);
    s.asmPath = readText("asmPath", d.asmPath);
    s.lnkPath = readText("lnkPath", d.lnkPath);
    s.params = readText("params", d.params);
    s.lnkparams = readText("lnkparams", d.lnkparams);
    s.sufparam = readText("sufparam", d.sufparam);
    s.lrcPath = readText("lrcPath", d.lrcPath);
    s.lrcparams = readText("lrcparams", d.lrcparams);
    s.comLCC = toBoolean(readText("comLCC", fromBoolean(d.comLCC)), d.comLCC);
    s.objOBJ = toBoolean(readText("objOBJ", fromBoolean(d.objOBJ)), d.objOBJ);
    s.useLnk = toBoolean(readText("useLnk", fromBoolean(d.useLnk)), d.useLnk);
}

void SettingsStore::writeAll(const Settings& s, const Placement* placement) {
    auto put = [this](const char* key, const QString& value) {
        backend.write(QLatin1String(key), value);
    };
    if (placement) {
        put("MainLeft", fromNumber(placement->left));
        put("MainTop", fromNumber(placement->top));
        put("MainWidth", fromNumber(placement->width));
        put("MainHeight", fromNumber(placement->height));
    }
    put("ftpPath", s.ftpPath);
    put("webPath", s.webPath);
    put("emaPath", s.emaPath);
    put("comPath", s.comPath);
    put("params", s.params);
    put("asmPath", s.asmPath);
    put("lnkPath", s.lnkPath);
    put("lnkparams", s.lnkparams);
    put("lrcPath", s.lrcPath);
    put("lrcparams", s.lrcparams);
    put("sufparam", s.sufparam);
    put("comLCC", fromBoolean(s.comLCC));
    put("objOBJ", fromBoolean(s.objOBJ));
    put("useLnk", fromBoolean(s.useLnk));
}
