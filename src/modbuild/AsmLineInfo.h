#pragma once

#include <QString>
#include <QVector>

namespace modbuild {

// The C file and line that q3lcc's line information ("file" and "line"
// directives, from -Wf-g) names for each line of an .asm file it wrote.
class AsmLineInfo {
public:
    // Reads the directives of an .asm text; relative C paths are read in the
    // folder, where the compile ran (it writes the .asm there).
    AsmLineInfo(const QByteArray& asmText, const QString& folder);

    struct Place {
        QString path; // as named, made absolute; empty when there is none
        int line = 0;
    };
    // The last file and line named at or before the .asm line (from 1),
    // when that file exists.
    Place sourceOf(int asmLine) const;

private:
    struct Mark {
        int asmLine;
        int file; // index into files
        int line;
    };
    QVector<QString> files;
    QVector<Mark> marks; // in .asm order
};

// The line information of an .asm file; none when it cannot be read.
AsmLineInfo readAsmLineInfo(const QString& asmPath);

} // namespace modbuild
