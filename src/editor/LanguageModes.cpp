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
    } modes[] = {
        {"htm", 1},
        {"html", 1},
        {"java", 2},
        {"js", 3},
        {"bas", 0},
        {"frm", 0},
        {"cls", 0},
        {"vbs", 4},
        {"pl", 5},
        {"pm", 5},
        {"c", 6},
        {"h", 6},
        {"cpp", 6},
        {"cc", 6},
        {"hpp", 6},
        {"inl", 6},
        // Quake III's scripts: braces and "//" comments, as in C.
        {"shader", 6},
        {"menu", 6},
        {"arena", 6},
        {"bot", 6},
    };
    for (const auto& m : modes)
        if (extension == QLatin1String(m.extension))
            return m.mode;
    return -1;
}

} // namespace editor
