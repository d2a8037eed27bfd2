#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace rd_test {

// A private folder with small tool stand-ins (sh scripts) in its "bin"
// folder, which is the whole search path of the batches run in it:
//   say ARGS...   prints each argument on a line of its own
//   status N      exits with N
//   lcc ... FILE  prints "compiled FILE", or for a FILE containing "bad" an
//                 error message on standard error and exits with 1
//   q3asm ARGS    prints "q3asm ARGS"
//   mixed         prints to standard output and standard error in turn
//   nonl          prints a text without a final line break
//   crlf          prints lines ended by CR LF, LF and a lone CR
//   where         prints its working folder
//   crash         kills itself with SIGSEGV
class Sandbox {
public:
    Sandbox();

    // The canonical path of the folder (the batches' start folder).
    QString root() const { return root_; }
    QString path(const QString& relative) const { return root_ + '/' + relative; }
    // Creates an executable sh script with the body at the relative path.
    void addTool(const QString& relative, const QByteArray& body) const;
    void writeFile(const QString& relative, const QByteArray& bytes) const;
    QByteArray readFile(const QString& relative) const;
    void makeFolder(const QString& relative) const;
    QProcessEnvironment environment() const;
    // "{root}" in a text replaced by the folder's path.
    QByteArray expand(const char* text) const;

private:
    QTemporaryDir dir_;
    QString root_;
};

} // namespace rd_test
