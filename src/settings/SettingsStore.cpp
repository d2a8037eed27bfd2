#include "settings/SettingsStore.h"

#include <QSettings>
#include <cmath>

namespace {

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
        *value = settings.value(key).toString();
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
    return ok && std::isfinite(value) ? double(float(value)) : fallback;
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
    return QString::number(value, 'f', value == std::floor(value) ? 0 : 2);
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
