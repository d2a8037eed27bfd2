#include "settings/SettingsStore.h"

#include <QSettings>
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

class UserSettingsBackend : public SettingsBackend {
public:
    UserSettingsBackend()
        : settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarnwix"),
                   QStringLiteral("Tarnwix")) {
        settings.beginGroup(QStringLiteral("Settings"));
    }
    bool read(const QString& key, QString* value) override {
        if (!settings.contains(key))
            return false;
        *value = withoutLoneSurrogates(settings.value(key).toString());
        return true;
    }
    void write(const QString& key, const QString& value) override { settings.setValue(key, value); }

private:
    QSettings settings;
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
