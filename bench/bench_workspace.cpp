// Open Workspace (with the structure scan and both trees filled) and Find in
// Files over a generated mod of real-size C files and headers, beside
// `grep -rilF` over the same files.
#include "mainwindow/Icons.h"
#include "search/FindInFiles.h"
#include "support/BenchSupport.h"
#include "workspace/StructureView.h"
#include "workspace/TreeWidgetView.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceGroup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using workspace::WorkspaceGroup;

namespace {

const char* const kSearchText = "health";

// One function, with a structure type before it when withStruct.
QByteArray sourceBlock(int file, int block, bool withStruct) {
    const QByteArray f = QByteArray::number(file);
    const QByteArray b = QByteArray::number(block);
    QByteArray text = "/*\n===============\nG_Function_" + f + "_" + b +
                      "\n\nKeeps the entity's state between frames.\n===============\n*/\n";
    if (withStruct)
        text += "typedef struct {\n\tint\t\tfield_" + b + ";\n\tfloat\t\tvalue_" + b +
                "[3];\n\tqboolean\tactive;\n} type_" + f + "_" + b + "_t;\n\n";
    return text + "static int G_Function_" + f + "_" + b +
           "( gentity_t *ent, int amount ) {\n\tint\t\ti;\n\n"
           "\tif ( !ent->client || amount <= " +
           b +
           " ) {\n\t\treturn 0;\n\t}\n"
           "\tfor ( i = 0 ; i < MAX_CLIENTS ; i++ ) {\n"
           "\t\tent->client->ps.stats[STAT_ARMOR] -= amount / ( i + 1 );\n"
           "\t\tVectorCopy( ent->s.origin, ent->r.currentOrigin );\n\t}\n"
           "\treturn amount * " +
           f + ";\n}\n\n";
}

// One file of about the given size, with a structure type in every
// structEvery-th block (headers declare more of them than sources). Every
// third file mentions the search text, near its end so both searches read
// nearly all of it.
QByteArray sourceFile(int file, int size, int structEvery) {
    QByteArray text = "// generated module file " + QByteArray::number(file) +
                      "\n#include \"q_shared.h\"\n#include \"g_local.h\"\n\n";
    for (int block = 0; text.size() < size; ++block)
        text += sourceBlock(file, block, block % structEvery == 0);
    if (file % 3 == 0)
        text += "int G_Health_" + QByteArray::number(file) + "( void ) { return 100; }\n";
    return text;
}

struct GeneratedMod {
    QTemporaryDir dir;
    QString modFolder;
    QString workspaceFile;
    qint64 bytes = 0;
    int files = 0;
};

// 120 files of 25 KB (3 MB): 40 game, 30 cgame, 20 ui, 10 other sources and
// 20 headers; in smoke mode a handful of small ones.
void generate(GeneratedMod* m) {
    const bool smoke = bench_support::smoke();
    const int fileSize = smoke ? 2000 : 25000;
    struct Folder {
        WorkspaceGroup group;
        const char* name;
        const char* extension;
        int count;
    } folders[] = {{WorkspaceGroup::Game, "game", ".c", smoke ? 2 : 40},
                   {WorkspaceGroup::Cgame, "cgame", ".c", smoke ? 1 : 30},
                   {WorkspaceGroup::Ui, "ui", ".c", smoke ? 1 : 20},
                   {WorkspaceGroup::Source, "tools", ".c", smoke ? 1 : 10},
                   {WorkspaceGroup::Header, "include", ".h", smoke ? 1 : 20}};
    m->modFolder = m->dir.filePath("mod");
    QByteArray workspaceText;
    int n = 0;
    for (const Folder& folder : folders) {
        QDir(m->modFolder).mkpath(folder.name);
        for (int i = 0; i < folder.count; ++i, ++n) {
            const QString path =
                m->modFolder + '/' + folder.name + "/file" + QString::number(n) + folder.extension;
            const bool header = folder.group == WorkspaceGroup::Header;
            const QByteArray text = sourceFile(n, fileSize, header ? 3 : 12);
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(text);
            m->bytes += text.size();
            workspaceText +=
                workspace::groupInfo(folder.group).fileKey.toUtf8() + path.toUtf8() + "\r\n";
        }
    }
    m->files = n;
    m->workspaceFile = m->dir.filePath("mod.tws");
    QFile f(m->workspaceFile);
    f.open(QIODevice::WriteOnly);
    f.write(workspaceText + "\r\n");
}

const GeneratedMod& generatedMod() {
    static GeneratedMod mod;
    static const bool generated = (generate(&mod), true);
    Q_UNUSED(generated);
    return mod;
}

void setCounters(benchmark::State& state, const GeneratedMod& mod) {
    state.SetBytesProcessed(state.iterations() * mod.bytes);
    state.counters["files"] = mod.files;
}

void BM_OpenWorkspace(benchmark::State& state) {
    const GeneratedMod& mod = generatedMod();
    QTreeWidget fileTree;
    QTreeWidget structureView;
    workspace::TreeWidgetView fileTreeView(fileTree, icons::treeImage);
    workspace::TreeWidgetView structureTreeView(structureView, icons::treeImage);
    size_t structures = 0;
    for (auto _ : state) {
        workspace::Workspace ws;
        if (!ws.LoadWorkspace(mod.workspaceFile)) {
            state.SkipWithError("workspace did not load");
            return;
        }
        fileTreeView.fill(ws.fileTreeNodes());
        const std::vector<workspace::TreeNode> nodes = workspace::structureViewNodes(ws);
        structureTreeView.fill(nodes);
        structures = nodes.size();
    }
    setCounters(state, mod);
    state.counters["nodes"] = double(structures);
}
BENCHMARK(BM_OpenWorkspace)->Unit(benchmark::kMillisecond);

void BM_FindInFiles(benchmark::State& state) {
    const GeneratedMod& mod = generatedMod();
    workspace::Workspace ws;
    ws.LoadWorkspace(mod.workspaceFile);
    const QStringList files = search::findInFilesOrder(ws);
    qsizetype found = 0;
    for (auto _ : state)
        found = search::findInFilesLog(files, kSearchText).filter(QStringLiteral("Found ")).size();
    setCounters(state, mod);
    state.counters["found"] = double(found);
}
BENCHMARK(BM_FindInFiles)->Unit(benchmark::kMillisecond);

// The yardstick: grep listing the files that hold the text, letter case
// ignored, over the same folder, process start included.
void BM_GrepRilF(benchmark::State& state, const char* text) {
    const GeneratedMod& mod = generatedMod();
    const QString grep = QStandardPaths::findExecutable("grep");
    if (grep.isEmpty()) {
        state.SkipWithError("grep not found");
        return;
    }
    qsizetype found = 0;
    for (auto _ : state) {
        QProcess process;
        process.start(grep, {"-rilF", QString::fromLatin1(text), mod.modFolder});
        process.waitForFinished(-1);
        found = process.readAllStandardOutput().count('\n');
    }
    setCounters(state, mod);
    state.counters["found"] = double(found);
}
BENCHMARK_CAPTURE(BM_GrepRilF, health, kSearchText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GrepRilF, typedef_struct, "typedef struct")->Unit(benchmark::kMillisecond);

} // namespace
