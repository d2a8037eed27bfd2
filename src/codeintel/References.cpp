/*
 * Asks clangd for the references to the symbol at the caret and fills the shared location list
 * with them. The answer arrives in a callback, which sorts the places, fetches the text of each
 * line, shows the pane and then emits listed(). requestId is 0 whenever no question is open.
 */
#include "codeintel/References.h"

#include "codeintel/CodeIntel.h"
#include "codeintel/CodeIntelHost.h"
#include "codeintel/LineTexts.h"
#include "codeintel/LocationList.h"

#include <algorithm>

namespace codeintel {

References::References(CodeIntel& codeIntel, LocationList& list, QObject* parent)
    : QObject(parent), ci(codeIntel), list(list) {}

void References::findReferences() {
    CodeIntel::Here h;
    if (!ci.here(&h, QStringLiteral("Find References")))
        return;
    QString word = CodeIntel::wordAt(*h.document, h.position);
    // Without a word the request still goes out; this text only fills the messages.
    if (word.isEmpty())
        word = QStringLiteral("the caret's place");
    if (requestId)
        ci.session().client().cancel(requestId);
    ci.say(QStringLiteral("Finding the references to ") + word);
    requestId = ci.session().client().references(
        h.path, h.at, [this, word](const std::vector<Location>& found, const RpcReply& reply) {
            requestId = 0;
            if (!reply.ok()) {
                ci.say(QStringLiteral("Find References: ") + CodeIntel::failure(reply));
                return;
            }
            // By file and line, whatever order the index gives them in.
            std::vector<Location> places = found;
            std::stable_sort(
                places.begin(), places.end(), [](const Location& x, const Location& y) {
                    return x.path != y.path ? x.path < y.path : x.range.start < y.range.start;
                });
            LineTexts texts(ci.sync());
            std::vector<LocationList::Entry> entries;
            // Each entry carries its location beside the text shown for it.
            for (const Location& l : places)
                entries.push_back({placeText(l, texts.line(l.path, l.range.start.line)), l});
            list.setEntries(entries);
            ci.host().showPane(CodeIntelHost::Pane::References);
            ci.say(found.empty()
                       ? QStringLiteral("No references found for ") + word
                       : QStringLiteral("%1 references to %2").arg(found.size()).arg(word));
            // Emitted for an empty answer too, with 0, but not after a failure.
            emit listed(int(found.size()));
        });
}

} // namespace codeintel
