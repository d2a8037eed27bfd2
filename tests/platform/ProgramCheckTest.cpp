/*
 * Compares the sentence given for a path that cannot be started as a program with the expected
 * wording, and expects an empty one for a path that can. The test builds files of each kind in a
 * temporary folder, several with spaces in their names, and follows scripts to the interpreter on
 * their first line.
 */
#include "platform/ProgramCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes,
                  bool executable) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

TEST(ProgramCheck, NamesWhyAPathIsNoProgramThatStarts) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("a folder");
    QDir().mkpath(folder);
    const QString plain = writeFile(dir, "readme", "text", false);
    // The four bytes that begin an ELF file are enough to pass. The literal is split because
    // "\x7fE" would read the E as another hexadecimal digit.
    const QString binary = writeFile(dir, "tool",
                                     "\x7f"
                                     "ELF",
                                     true);
    const QString script = writeFile(dir, "run me", "#!/bin/sh\necho\n", true);
    // The space after "#!" and the argument -w are not part of the interpreter, so the message
    // names just /x/y/perl.
    const QString lost = writeFile(dir, "lost", "#! /x/y/perl -w\n", true);
    const QString viaEnv = writeFile(dir, "via env", "#!/usr/bin/env sh\n", true);
    // For env, the program it is to look up is named as missing, not env itself.
    const QString viaEnvLost = writeFile(dir, "via env lost", "#!/usr/bin/env no-such-9\n", true);
    // The interpreter exists but is not executable, so its own reason is added to the script's.
    const QString toPlain = writeFile(dir, "to plain", "#!" + plain.toUtf8() + "\n", true);
    const struct {
        QString path;
        QString reason; // empty: it starts
    } cases[] = {
        {binary, ""},
        {script, ""},
        {viaEnv, ""},
        {"sh", ""},
        {folder, folder + " is a folder, not a program."},
        {dir.filePath("missing"), dir.filePath("missing") + " does not exist."},
        {plain, plain + " is not executable."},
        {"/dev/null", "/dev/null is not a program."},
        {lost, lost + " cannot be started: the interpreter named on its first line, /x/y/perl, "
                      "is missing."},
        {viaEnvLost, viaEnvLost + " cannot be started: the interpreter named on its first line, "
                                  "no-such-9, is missing."},
        {toPlain, toPlain +
                      " cannot be started: the interpreter named on its first line cannot "
                      "run. " +
                      plain + " is not executable."},
        {"no-such-program-9", "No program named no-such-program-9 was found on the PATH."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::whyNotAProgram(c.path), c.reason) << qPrintable(c.path);
}
