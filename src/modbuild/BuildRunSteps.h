#pragma once

#include <QString>
#include <QStringList>

// The steps of a build run that need no window.
namespace modbuild {

// The file the redirector fills: tws.err in the folder of the first other
// source, untrimmed; in the batch's own folder when that folder is empty (a
// Quake III workspace usually lists no other sources, and the file system
// root is no place for it).
QString errorFilePath(const QStringList& sourceFiles, const QString& batchPath);

// The redirector beside the program, and its arguments: the batch path, ">"
// and the error file path, each whole, so blanks (two in a row too) reach it
// unchanged.
QString rdProgram(const QString& programFolder);
QStringList rdArguments(const QString& batchPath, const QString& errorPath);

// File contents the build run writes.
QString batchFileText(const QString& batchText);
QString freshErrorFileText();

} // namespace modbuild
