// rd BATCH > OUTPUT: runs a batch file with the redirector's own interpreter
// and writes everything it prints into OUTPUT; the exit code is the batch's
// last error level.
#include "BatchInterpreter.h"
#include "Invocation.h"
#include "OutputSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::optional<rd::Invocation> invocation =
        rd::parseInvocation(QCoreApplication::arguments().mid(1));
    if (!invocation) {
        std::fputs(qPrintable(rd::usageText()), stderr);
        return 2;
    }
    QFile output(invocation->outputPath);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        std::fprintf(stderr, "rd: cannot write %s: %s\n",
                     qPrintable(QDir::toNativeSeparators(invocation->outputPath)),
                     qPrintable(output.errorString()));
        return 2;
    }
    rd::OutputSink sink(output);
    const int errorLevel = rd::runBatchFile(invocation->batchPath, sink, QDir::currentPath(),
                                            QProcessEnvironment::systemEnvironment());
    return rd::exitCodeFor(errorLevel);
}
