// Fuzzes the redirector's batch reader and its command-line splits with
// mutations of the build batches the program writes and of hand-written
// ones: quotes doubled and unclosed, blanks and tabs, CR LF, LF and lone CR,
// NUL and bytes that are not UTF-8, labels, gotos and a lone ">". Each input
// is read from a file as rd reads a batch; its lines must read back the same
// when written with CR LF. Every line's arguments must come back when quoted
// and split again, the statement split (takeArgument) must agree with the
// program-call split, and two lines joined by " > " into rd's own arguments
// must split back into the batch and output paths. Counts and seeds as in
// support/Fuzzing.h.
#include "ArgumentSplit.h"
#include "BatchFile.h"
#include "Invocation.h"
#include "platform/CommandLine.h"
#include "platform/TextFile.h"
#include "support/Fuzzing.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using Mutator = bench_support::Mutator<QByteArray>;

QList<QByteArray> seeds() {
    QList<QByteArray> list = bench_support::readFiles(
        QStringLiteral(TARNWIX_SOURCE_DIR "/tests/modbuild/golden"), QStringLiteral("*.bat"));
    list << "@echo off\r\n:a\r\necho. looping\r\nif not errorlevel 1 goto a\r\n"
            "\"c:\\Program Files\\lcc\\lcc.exe\" -I\"c:\\my mod\\game\" \"\"\"quoted\"\"\" x.c\r\n"
            "cd ..\\cgame\r\nif exist \"vm\\cg.qvm\" exit /b 3\r\n:quit\r\n"
         << "echo \"unclosed\tx\nrem \xe9t\xe9\r\r\n  @ \t:label more\n\"\"\n\"a\"\"b\" c\"d e\"f"
         << "/home/me/my mod/twscom.bat > /home/me/my mod/tws.err\n >  > \n>\n";
    return list;
}

const QList<QByteArray> kTokens = {
    "\r\n", "\n",       "\r",       " ",    "\t",          "\"",     "\"\"", "@",
    ":",    "goto ",    "if ",      "not ", "errorlevel ", "exist ", "echo", "cd ",
    "..\\", "\\",       "/",        ">",    " > ",         "%",      "\xe9", QByteArray("\0", 1),
    "rem ", "exit /b ", "\xc3\xa9", "\xff",
};

QString quoted(QString argument) {
    return QLatin1Char('"') + argument.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

QString lineFault(const QString& line) {
    const QStringList arguments = platform::splitCommandLine(line);
    QStringList requoted;
    for (const QString& argument : arguments)
        requoted << quoted(argument);
    if (platform::splitCommandLine(requoted.join(QLatin1Char(' '))) != arguments)
        return QStringLiteral("the quoted arguments of \"%1\" split otherwise")
            .arg(bench_support::shown(line));
    QStringList taken;
    for (QStringView rest = rd::trimmedLeft(line); !rest.isEmpty();)
        taken << rd::takeArgument(rest, &rest);
    if (taken != arguments)
        return QStringLiteral("takeArgument and splitCommandLine split \"%1\" otherwise")
            .arg(bench_support::shown(line));
    return {};
}

// Arguments from the operating system never hold a NUL.
QString invocationFault(QString batch, QString output) {
    batch.remove(QChar(0));
    output.remove(QChar(0));
    const QString text = batch + QStringLiteral(" > ") + output;
    const std::optional<rd::Invocation> parts = rd::parseInvocation(text.split(QLatin1Char(' ')));
    const bool plain = !batch.isEmpty() && !output.isEmpty() &&
                       !batch.split(QLatin1Char(' ')).contains(QStringLiteral(">"));
    if (plain && (!parts || parts->batchPath != batch || parts->outputPath != output))
        return QStringLiteral("\"%1\" does not split into its batch and output paths")
            .arg(bench_support::shown(text));
    if (parts && (parts->batchPath.isEmpty() || parts->outputPath.isEmpty() ||
                  parts->batchPath + QStringLiteral(" > ") + parts->outputPath != text))
        return QStringLiteral("\"%1\" splits into other text").arg(bench_support::shown(text));
    return {};
}

void BM_RdFuzz(benchmark::State& state) {
    QTemporaryDir dir(bench_support::scratchTemplate());
    const QString file = dir.filePath(QStringLiteral("twscom.bat"));
    qint64 lineCount = 0;
    bench_support::runFuzzer(state, seeds(), kTokens, [&](const QByteArray& bytes, Mutator&) {
        if (!bench_support::writeFile(file, bytes))
            return QStringLiteral("cannot write the batch");
        QStringList lines;
        if (!rd::readBatchFile(file, &lines) || lines != rd::batchLines(bytes))
            return QStringLiteral("the batch file reads otherwise than its bytes");
        QString written;
        for (const QString& line : lines) {
            if (line.contains(QLatin1Char('\n')))
                return QStringLiteral("a line holds a line feed");
            written += line + QStringLiteral("\r\n");
        }
        if (rd::batchLines(platform::encodeSystemText(written)) != lines)
            return QStringLiteral("the lines written with CR LF read back otherwise");
        lineCount += lines.size();
        for (const QString& line : lines) {
            const QString fault = lineFault(line);
            if (!fault.isEmpty())
                return fault;
        }
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            const QString fault = invocationFault(lines[i], lines[i + 1]);
            if (!fault.isEmpty())
                return fault;
        }
        return QString();
    });
    state.counters["lines"] = double(lineCount);
}

} // namespace

BENCHMARK(BM_RdFuzz)->Iterations(bench_support::fuzzInputs())->Unit(benchmark::kMillisecond);
