#include "support/ModFixture.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace test_support {

QString copyModWithWorkspace(const QString& folder) {
    const QString from = fixturesDir() + "/codeintel/mod";
    const QString to = folder + "/mod";
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
    const QString tws = to + "/mod.tws";
    QFile file(tws);
    file.open(QIODevice::WriteOnly);
    const char* const lines[] = {
        "GAME=game/g_main.c",      "GAME=game/g_combat.c",  "GAME=game/bg_misc.c",
        "GAME=qcommon/q_shared.c", "CAME=cgame/cg_main.c",  "CAME=cgame/cg_ents.c",
        "USER=q3_ui/ui_main.c",    "HEAD=game/g_local.h",   "HEAD=game/bg_public.h",
        "HEAD=cgame/cg_local.h",   "HEAD=q3_ui/ui_local.h", "HEAD=qcommon/q_shared.h"};
    for (const char* line : lines)
        file.write(QByteArray(line).insert(5, (to + "/code/").toUtf8()) + "\r\n");
    file.write("\r\n");
    return tws;
}

} // namespace test_support
