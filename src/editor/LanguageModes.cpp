#include "editor/LanguageModes.h"

#include "platform/Paths.h"

namespace editor {

int languageModeForFile(const QString& path) {
    const QString name = path.mid(platform::lastSeparator(path) + 1);
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    if (dot < 0)
        return -1;
    const QString extension = name.mid(dot + 1).toLower();
    static const struct {
        const char* extension;
        int mode;
    } modes[] = {{"htm", 1}, {"html", 1}, {"java", 2}, {"js", 3}, {"bas", 0},
                 {"frm", 0}, {"cls", 0},  {"vbs", 4},  {"pl", 5}, {"pm", 5}};
    for (const auto& m : modes)
        if (extension == QLatin1String(m.extension))
            return m.mode;
    return -1;
}

} // namespace editor
