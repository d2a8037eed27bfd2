#pragma once

#include <QString>

namespace search {

// Where the search commands say what came of a search ("not found", "Passed
// the end of the document", how many were replaced): a line of the status
// bar, which the next command takes away.
class SearchStatus {
public:
    virtual ~SearchStatus() = default;
    virtual void showSearchStatus(const QString& text) = 0;
};

// The words the search commands say.
QString notFoundText(const QString& what);
QString passedEndText(bool forward);
QString replacedText(int count);
QString noDocumentText();

} // namespace search
