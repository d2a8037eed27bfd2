/*
 * Keeps the places in one vector with index as the current spot. An index equal to the size means
 * that the caret's own place is not stored yet.
 */
#include "codeintel/NavigationHistory.h"

namespace codeintel {

void NavigationHistory::leave(const Place& from) {
    places.resize(size_t(index));
    if (places.empty() || !(places.back() == from))
        places.push_back(from);
    if (int(places.size()) > limit)
        places.erase(places.begin());
    index = int(places.size());
}

bool NavigationHistory::back(const Place& current, Place* to) {
    if (index <= 0)
        return false;
    // With A and B left behind, index is 2: Back from C stores C as places[2] and gives B, so that
    // Forward can return to C.
    if (index == int(places.size()))
        places.push_back(current);
    else
        places[size_t(index)] = current;
    *to = places[size_t(--index)];
    return true;
}

bool NavigationHistory::forward(const Place& current, Place* to) {
    if (index + 1 >= int(places.size()))
        return false;
    places[size_t(index)] = current;
    *to = places[size_t(++index)];
    return true;
}

} // namespace codeintel
