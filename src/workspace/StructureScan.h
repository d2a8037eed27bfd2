#pragma once

#include <QString>
#include <vector>

namespace workspace {

struct StructureDecl {
    qsizetype position; // 1-based, where "typedef struct" begins
    QString name;

    bool operator==(const StructureDecl& other) const {
        return position == other.position && name == other.name;
    }
};

// The "typedef struct" declarations of a text, found without parsing C: the
// body is the first "{" at or after the words up to the first "}" after it,
// and the name runs from the second character after that "}" up to the
// next ";". The scan goes on from that ";".
std::vector<StructureDecl> scanStructures(const QString& text);

// A source file's text as the editor counts it: decoded as the editor
// decodes it, every line break counting as the two characters CR LF, so a
// position found here is a caret position in the document.
bool readTextForScan(const QString& file, QString* text);

} // namespace workspace
