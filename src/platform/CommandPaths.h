#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The program's own command line as one text: each argument made absolute
// against workingFolder (the starting process's folder; an empty argument
// stays empty), then quoted and joined as platform::commandLineFromArguments
// does.
QString CommandLineFromArguments(const QStringList& arguments, const QString& workingFolder);

// The paths a command line names, spaces around it aside. A list of quoted
// arguments, as the text above is written, names one path each (a doubled
// quote inside one stands for a quote); any other text of two characters or
// more is one path whose first and last characters are dropped, whatever they
// are; a shorter text names none.
QStringList PathsFromCommand(const QString& sCommand);

} // namespace platform
