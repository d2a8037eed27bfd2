#pragma once

#include "editor/KeywordList.h"

#include <QString>

namespace editor {

// A keyword file bigger than this is refused: its list is empty.
inline constexpr qint64 kMaxKeywordFileBytes = 4 * 1024 * 1024;

// The keyword list of a file, read and indexed once for each state of the
// file on disk and shared by every editor that asks. A missing file gives an
// empty list; so does one too big to be a list, and then *refusal tells why.
KeywordList keywordFile(const QString& path, QString* refusal = nullptr);

} // namespace editor
