#include "Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace rd_test {

Sandbox::Sandbox() : root_(QFileInfo(dir_.path()).canonicalFilePath()) {
    addTool("bin/say", "printf '%s\\n' \"$@\"");
    addTool("bin/status", "exit \"$1\"");
    addTool("bin/lcc",
            "for a; do last=$a; done\n"
            "case \"$last\" in *bad*) echo \"$last:3: syntax error\" >&2; exit 1;; esac\n"
            "echo \"compiled $last\"");
    // printf, since the echo of some sh turns the "\c" of "..\cgame" into an escape.
    addTool("bin/q3asm", "printf 'q3asm %s\\n' \"$*\"");
    addTool("bin/mixed", "echo out1; echo err1 >&2; echo out2; echo err2 >&2; echo out3");
    addTool("bin/nonl", "printf 'no line break'");
    addTool("bin/crlf", "printf 'dos\\r\\nunix\\nlone\\rend\\n'");
    addTool("bin/where", "pwd");
    addTool("bin/crash", "kill -SEGV $$");
}

void Sandbox::addTool(const QString& relative, const QByteArray& body) const {
    writeFile(relative, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path(relative), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void Sandbox::writeFile(const QString& relative, const QByteArray& bytes) const {
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << qPrintable(file);
    out.write(bytes);
}

QByteArray Sandbox::readFile(const QString& relative) const {
    QFile in(path(relative));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
}

void Sandbox::makeFolder(const QString& relative) const {
    QDir().mkpath(path(relative));
}

QProcessEnvironment Sandbox::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", path("bin"));
    return environment;
}

QByteArray Sandbox::expand(const char* text) const {
    return QByteArray(text).replace("{root}", root_.toUtf8());
}

} // namespace rd_test
