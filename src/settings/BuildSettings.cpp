#include "settings/BuildSettings.h"

#include "settings/SettingsStore.h"

namespace {

const char* const qvmDefinesKey = "QvmDefines";
const char* const outputPaneHeightKey = "OutputPaneHeight";

} // namespace

void readBuildSettings(SettingsBackend& backend, BuildSettings& settings) {
    const BuildSettings defaults;
    QString text;
    settings.qvmDefines =
        backend.read(QLatin1String(qvmDefinesKey), &text) ? text : defaults.qvmDefines;
    settings.outputPaneHeight = defaults.outputPaneHeight;
    if (backend.read(QLatin1String(outputPaneHeightKey), &text)) {
        bool ok = false;
        const int height = text.trimmed().toInt(&ok);
        if (ok && height > 0)
            settings.outputPaneHeight = height;
    }
}

void writeBuildSettings(SettingsBackend& backend, const BuildSettings& settings) {
    backend.write(QLatin1String(qvmDefinesKey), settings.qvmDefines);
    if (settings.outputPaneHeight > 0)
        backend.write(QLatin1String(outputPaneHeightKey),
                      QString::number(settings.outputPaneHeight));
}
