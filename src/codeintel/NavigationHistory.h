#pragma once

#include <QString>
#include <vector>

namespace codeintel {

// The places a jump left, for Back and Forward as a browser has them: a new
// jump drops what lay ahead.
class NavigationHistory {
public:
    struct Place {
        QString path;
        int position = 0; // character position, CR LF counted
        bool operator==(const Place& o) const { return path == o.path && position == o.position; }
    };

    // Before a jump: where the caret was.
    void leave(const Place& from);
    // Where Back goes, given where the caret is now; none at the start.
    bool back(const Place& current, Place* to);
    bool forward(const Place& current, Place* to);

    static const int limit = 100;

private:
    std::vector<Place> places;
    int index = 0; // where the caret is: places[index] once it is stored
};

} // namespace codeintel
