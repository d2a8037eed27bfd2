#pragma once

#include <QByteArray>
#include <QString>

namespace bench_support {

// C as Quake III mods are written, for the editor's benchmarks. When the
// environment variable TARNWIX_IOQ3 names an ioquake3 git repository (a
// checkout or a bare one), the text is ioquake3's own, read with git at run
// time: its code/game/*.c joined (about 1.1 MB, 42,000 lines), and for other
// sizes the *.c files under code/ joined, cut at a line end. Otherwise a
// generator writes functions of the same shape.
QByteArray modSource(qsizetype bytes);
// code/game/*.c joined, or the generator's text of as many lines.
QByteArray gameSources();
// The *.c files of code/cgame, code/game and code/ui joined, `times` over
// (5 times: 10.76 MB, 404,820 lines), or the generator's text of as many
// bytes.
QByteArray moduleSources(int times);
// Where the text came from, for the report.
QString modSourceOrigin();

// The same text with every block comment turned into line comments: as many
// lines, no "/*" or "*/".
QByteArray withoutBlockComments(const QByteArray& source);

} // namespace bench_support
