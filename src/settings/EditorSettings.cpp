#include "settings/EditorSettings.h"

#include "settings/SettingsStore.h"

#include <algorithm>
#include <cmath>

bool EditorSettings::operator==(const EditorSettings& o) const {
    return fontName == o.fontName && fontSize == o.fontSize && tabWidth == o.tabWidth &&
           lineNumbers == o.lineNumbers && currentLine == o.currentLine &&
           braceMatching == o.braceMatching && colourScheme == o.colourScheme &&
           showSplash == o.showSplash;
}

EditorSettings readEditorSettings(SettingsBackend& backend) {
    const EditorSettings d;
    EditorSettings s;
    auto text = [&backend](const char* key, const QString& fallback) {
        QString value;
        return backend.read(QLatin1String(key), &value) ? value : fallback;
    };
    auto boolean = [&](const char* key, bool fallback) {
        return SettingsStore::toBoolean(text(key, SettingsStore::fromBoolean(fallback)), fallback);
    };
    const QString font = text("EditorFont", d.fontName).trimmed();
    s.fontName = font.isEmpty() ? d.fontName : font;
    s.fontSize = std::clamp(SettingsStore::toNumber(text("EditorFontSize", QString()), d.fontSize),
                            EditorSettings::minFontSize, EditorSettings::maxFontSize);
    const double tab = SettingsStore::toNumber(text("TabWidth", QString()), d.tabWidth);
    s.tabWidth = int(std::clamp(std::round(tab), double(EditorSettings::minTabWidth),
                                double(EditorSettings::maxTabWidth)));
    s.lineNumbers = boolean("LineNumbers", d.lineNumbers);
    s.currentLine = boolean("CurrentLine", d.currentLine);
    s.braceMatching = boolean("BraceMatching", d.braceMatching);
    const QString scheme = text("ColourScheme", d.colourScheme).trimmed();
    s.colourScheme = scheme.compare(QLatin1String("Dark"), Qt::CaseInsensitive) == 0
                         ? QStringLiteral("Dark")
                         : QStringLiteral("Light");
    s.showSplash = boolean("ShowSplash", d.showSplash);
    return s;
}

void writeEditorSettings(SettingsBackend& backend, const EditorSettings& s) {
    auto put = [&backend](const char* key, const QString& value) {
        backend.write(QLatin1String(key), value);
    };
    put("EditorFont", s.fontName);
    put("EditorFontSize", SettingsStore::fromNumber(s.fontSize));
    put("TabWidth", QString::number(s.tabWidth));
    put("LineNumbers", SettingsStore::fromBoolean(s.lineNumbers));
    put("CurrentLine", SettingsStore::fromBoolean(s.currentLine));
    put("BraceMatching", SettingsStore::fromBoolean(s.braceMatching));
    put("ColourScheme", s.colourScheme);
    put("ShowSplash", SettingsStore::fromBoolean(s.showSplash));
}
