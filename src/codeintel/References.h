#pragma once

#include <QObject>

namespace codeintel {

class CodeIntel;
class LocationList;

// Find References: every use of the symbol at the caret across the
// workspace, in the References list.
class References : public QObject {
    Q_OBJECT
public:
    References(CodeIntel& codeIntel, LocationList& list, QObject* parent = nullptr);

    void findReferences();

signals:
    // The list was filled with this many places.
    void listed(int count);

private:
    CodeIntel& ci;
    LocationList& list;
    int requestId = 0;
};

} // namespace codeintel
