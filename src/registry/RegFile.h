#pragma once

#include "registry/RegistryTree.h"

#include <QByteArray>
#include <QString>

// The store's file format: the Windows ".reg" text of regedit 4 ("REGEDIT4"),
// in the system's code page (UTF-8 here) with CR LF line breaks.
namespace registry {

struct RegFileContent {
    bool ok = false;
    RegistryTree tree;
    QString error; // why the text is not a store file, with its line
};

// Reads a store file. An empty file is an empty store; anything that is not
// the format (no header, a line of another kind, a bad name or number) is an
// error.
RegFileContent parseRegFile(const QByteArray& bytes);
// Stored text: UTF-8 where it is valid, else the 8-bit code page.
QString decodeText(const QByteArray& bytes);
// The store file of a tree; what it writes, parseRegFile reads back the same.
QByteArray writeRegFile(const RegistryTree& tree);

} // namespace registry
