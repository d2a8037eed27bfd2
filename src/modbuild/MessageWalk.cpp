#include "modbuild/MessageWalk.h"

namespace modbuild {

std::optional<int> MessageWalk::next(const QVector<MessageStop>& stops, int paneLine,
                                     bool forward) {
    const int count = int(stops.size());
    if (count == 0)
        return std::nullopt;
    // Stops may share a line (those that stand for gone lines): the one gone
    // to last tells which of them the user is on.
    int at = -1;
    if (last >= 0 && last < count && stops[last].paneLine == paneLine)
        at = last;
    for (int i = 0; at < 0 && i < count; ++i)
        if (stops[i].ownLine && stops[i].paneLine == paneLine)
            at = i;
    int target;
    if (at >= 0) {
        target = ((forward ? at + 1 : at - 1) % count + count) % count;
    } else {
        target = forward ? 0 : count - 1;
        for (int i = 0; i < count; ++i) {
            const int candidate = forward ? i : count - 1 - i;
            const int line = stops[candidate].paneLine;
            if (forward ? line > paneLine : line < paneLine) {
                target = candidate;
                break;
            }
        }
    }
    last = target;
    return target;
}

} // namespace modbuild
