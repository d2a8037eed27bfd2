/*
 * Serves keyword lists from a table that lasts as long as the program, keyed by the path as given,
 * so two spellings of one path are read and held apart.
 */
#include "editor/KeywordFiles.h"

#include "platform/FileStamp.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

#include <QHash>

namespace editor {

namespace {

struct ReadList {
    platform::FileStamp stamp;
    KeywordList list;
    QString refusal;
};

} // namespace

KeywordList keywordFile(const QString& path, QString* refusal) {
    static QHash<QString, ReadList> read;
    const platform::FileStamp stamp = platform::fileStamp(path);
    auto known = read.find(path);
    // The file's stamp is taken on every call and compared with the stored one. Refusals and empty
    // lists are stored too, so an oversized file is not tried again until its stamp changes.
    if (known == read.end() || known->stamp != stamp) {
        ReadList fresh;
        fresh.stamp = stamp;
        if (stamp.exists && stamp.size > kMaxKeywordFileBytes) {
            fresh.refusal = QStringLiteral("The keyword file %1 is larger than %2 MB and is not "
                                           "used.")
                                .arg(path)
                                .arg(kMaxKeywordFileBytes / (1024 * 1024));
        } else if (stamp.exists && !platform::reportOddFile(path, QStringLiteral("keyword file"))) {
            QString text;
            platform::readSystemTextFile(path, &text);
            fresh.list = KeywordList(text);
        }
        known = read.insert(path, fresh);
    }
    if (refusal)
        *refusal = known->refusal;
    return known->list;
}

} // namespace editor
