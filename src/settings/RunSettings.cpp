#include "settings/RunSettings.h"

#include "settings/SettingsStore.h"

namespace {

struct TextKey {
    const char* key;
    QString RunSettings::*field;
};

const TextKey textKeys[] = {
    {"RunEngineProgram", &RunSettings::engineProgram},
    {"RunBasePath", &RunSettings::basePath},
    {"RunBaseGame", &RunSettings::baseGame},
    {"RunHomePath", &RunSettings::homePath},
    {"RunModName", &RunSettings::modName},
    {"RunMap", &RunSettings::map},
    {"RunExtraArguments", &RunSettings::extraArguments},
    {"PackageFolder", &RunSettings::packageFolder},
    {"PackageName", &RunSettings::packageName},
    {"PackageAssetFolders", &RunSettings::assetFolders},
};

const char* const usePackageKey = "RunUsePackage";

} // namespace

void readRunSettings(SettingsBackend& backend, RunSettings& settings) {
    const RunSettings defaults;
    QString text;
    for (const TextKey& k : textKeys)
        settings.*k.field = backend.read(QLatin1String(k.key), &text) ? text : defaults.*k.field;
    settings.usePackage = backend.read(QLatin1String(usePackageKey), &text)
                              ? SettingsStore::toBoolean(text, defaults.usePackage)
                              : defaults.usePackage;
}

void writeRunSettings(SettingsBackend& backend, const RunSettings& settings) {
    for (const TextKey& k : textKeys)
        backend.write(QLatin1String(k.key), settings.*k.field);
    backend.write(QLatin1String(usePackageKey), SettingsStore::fromBoolean(settings.usePackage));
}
