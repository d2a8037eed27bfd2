#pragma once

#include "editor/ScratchBox.h"

#include <QStringView>
#include <functional>
#include <vector>

namespace editor {

// Where an engine stands at the start of a line: a value of the engine's
// own, 0 where a text begins in code. A line's colours depend only on its
// text and the state it begins in, so typing can colour one line (and the
// lines after it while their states change) and get what a whole pass gives.
using LineState = quint32;
inline constexpr LineState kUnknownState = 0xFFFFFFFF;

// Where an engine's colours go: a line's positions, put into the box at
// `offset`. Without a box the engine only works out the state.
struct LineSink {
    ScratchBox* box = nullptr;
    int offset = 0;

    bool colouring() const { return box != nullptr; }
    void colour(qsizetype from, qsizetype length, qint64 colour) const {
        if (box)
            box->setColour(offset + int(from), int(length), colour);
    }
    void overwrite(qsizetype from, const QString& spelling) const {
        if (box)
            box->overwrite(offset + int(from), spelling);
    }
};

struct EngineColours {
    qint64 comment = 0x8000;
    qint64 keyword = 0x7F0000;
    qint64 text = 0;
};

class LineEngine {
public:
    explicit LineEngine(const EngineColours& colours) : colours(colours) {}
    virtual ~LineEngine() = default;
    // Colours a line's text (no break), which begins in `state`, and answers
    // the state after it. An engine that splitsLines also takes a stretch of
    // a line that ends before a blank, and a state from the middle of one.
    virtual LineState scan(QStringView line, LineState state, const LineSink& sink) = 0;
    virtual bool splitsLines() const { return false; }
    // The state the next line begins in, from the one a line's text ends in.
    virtual LineState lineEnded(LineState state) const { return state; }
    // The state the first line of a text begins in.
    virtual LineState firstState(const QString&) { return 0; }
    // The colour of a line break that the state after its line reaches
    // over (a comment running on), or -1 to leave it.
    virtual qint64 breakColour(LineState) const { return -1; }

    EngineColours colours;
};

// Where a running scan is: the 1-based position of the next character and
// the length of the scanned text (the box's text and one closing blank); the
// progress events report their ratio. Zero before the scan starts. A line
// pass also keeps the state it has reached.
struct ScanProgress {
    qint64 position = 0;
    qint64 length = 0;
    LineState state = 0;
    bool midLine = false;
};

// Asked by an engine between two words or lines: true pauses the scan so
// that the window can paint. The engine then answers false, and called again
// with the same progress it goes on where it stopped.
using PauseRequested = std::function<bool()>;

// Colours the box's text line by line (lines end in CR LF). `starts`, when
// given, gets the state every line begins in. True when all is coloured.
bool colourByLines(ScratchBox& box, LineEngine& engine, ScanProgress& progress,
                   std::vector<LineState>* starts, const PauseRequested& pauseRequested);

// The state after a text of whole lines ("\n" or CR LF breaks) begun in
// `state`, without colouring; `starts` gets each line's.
LineState statesOf(QStringView text, LineEngine& engine, LineState state,
                   std::vector<LineState>* starts = nullptr);

} // namespace editor
