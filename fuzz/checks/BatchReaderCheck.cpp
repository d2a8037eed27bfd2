#include "checks/BatchReaderCheck.h"

#include "ArgumentSplit.h"
#include "BatchFile.h"
#include "Invocation.h"
#include "checks/CheckFiles.h"
#include "platform/CommandLine.h"
#include "platform/TextFile.h"

#include <QStringList>
#include <optional>

namespace fuzz {

QList<QByteArray> BatchReaderCheck::seeds() {
    QList<QByteArray> list =
        readFiles(sourceFolder(QStringLiteral("tests/modbuild/golden")), QStringLiteral("*.bat"));
    list << "@echo off\r\n:a\r\necho. looping\r\nif not errorlevel 1 goto a\r\n"
            "\"c:\\Program Files\\lcc\\lcc.exe\" -I\"c:\\my mod\\game\" \"\"\"quoted\"\"\" x.c\r\n"
            "cd ..\\cgame\r\nif exist \"vm\\cg.qvm\" exit /b 3\r\n:quit\r\n"
         << "echo \"unclosed\tx\nrem \xe9t\xe9\r\r\n  @ \t:label more\n\"\"\n\"a\"\"b\" c\"d e\"f"
         << "/home/me/my mod/twscom.bat > /home/me/my mod/tws.err\n >  > \n>\n";
    return list;
}

QList<QByteArray> BatchReaderCheck::tokens() {
    return {
        "\r\n",        "\n",       "\r",       " ",     "\t",   "\"",
        "\"\"",        "@",        ":",        "goto ", "if ",  "not ",
        "errorlevel ", "exist ",   "echo",     "cd ",   "..\\", "\\",
        "/",           ">",        " > ",      "%",     "\xe9", QByteArray("\0", 1),
        "rem ",        "exit /b ", "\xc3\xa9", "\xff",
    };
}

namespace {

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
        return QStringLiteral("the quoted arguments of \"%1\" split otherwise").arg(shown(line));
    QStringList taken;
    for (QStringView rest = rd::trimmedLeft(line); !rest.isEmpty();)
        taken << rd::takeArgument(rest, &rest);
    if (taken != arguments)
        return QStringLiteral("takeArgument and splitCommandLine split \"%1\" otherwise")
            .arg(shown(line));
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
            .arg(shown(text));
    if (parts && (parts->batchPath.isEmpty() || parts->outputPath.isEmpty() ||
                  parts->batchPath + QStringLiteral(" > ") + parts->outputPath != text))
        return QStringLiteral("\"%1\" splits into other text").arg(shown(text));
    return {};
}

} // namespace

BatchReaderCheck::BatchReaderCheck()
    : dir(scratchTemplate()), file(dir.filePath(QStringLiteral("twscom.bat"))) {}

QString BatchReaderCheck::operator()(const QByteArray& bytes, Choices&) {
    if (!writeFile(file, bytes))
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
}

} // namespace fuzz
