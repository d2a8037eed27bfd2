#pragma once

#include "modbuild/OutputPane.h"

#include <memory>
#include <vector>

namespace modbuild {

class PaneSections;

// A run of consecutive lines of the output pane that one writer fills (a
// build's output, a stretch of the server's console), numbered from its own
// first line. Lines that sections before it add or take away move it without
// its writer knowing. Its earliest lines may go to keep the pane bounded;
// their numbers then name no pane line, and the numbers of the rest stay.
// Once the pane is cleared it holds nothing and takes nothing.
class PaneSection : public OutputPane {
public:
    // The lines it holds now leave the pane; its numbering starts again.
    void clear() override;
    // Lines are added at its end, wherever it lies in the pane.
    void appendLine(const QString& text) override;
    void appendFailedLine(const QString& text) override;
    void appendStyledLine(const QString& text, LineStyle style) override;
    // Its lines so far, the gone ones included: one past its last number.
    int lineCount() const override;
    void setLineStyle(int line, LineStyle style) override;
    void setLineText(int line, const QString& text) override;
    void insertLine(int line, const QString& text) override;
    void removeLines(int line, int count) override;
    void showBuildResult(const QString& text, bool failed) override;
    int currentLine() const override;
    void setCurrentLine(int line) override;

    // The pane line of one of its lines; -1 when that line is gone.
    int paneLine(int line) const;
    // Its line at a pane line; -1 when the pane line is none of its own.
    int lineAt(int paneLine) const;
    // None of its lines is in the pane any more.
    bool isGone() const { return size == 0 && (detached || gone > 0); }
    // The pane was cleared since it was made.
    bool isCleared() const { return detached; }

private:
    friend class PaneSections;
    PaneSection(PaneSections& owner, int start) : owner(owner), start(start) {}
    // Takes away its earliest count lines; how many it took.
    int trimFront(int count);
    void resized(int delta);

    PaneSections& owner;
    size_t index = 0; // its place among the sections
    int start;        // the pane line of its first line in the pane
    int size = 0;     // its lines in the pane
    int gone = 0;     // its earliest lines taken away
    bool detached = false;
};

// The output pane as the sections of the writers that share it, in pane
// order, each moving with what is added or taken away before it.
class PaneSections {
public:
    explicit PaneSections(OutputPane& pane);
    ~PaneSections();
    PaneSections(const PaneSections&) = delete;
    PaneSections& operator=(const PaneSections&) = delete;

    // A new section after every line the pane holds now.
    std::shared_ptr<PaneSection> add();
    // A line no one looks up again (a heading, a summary), after all others.
    void appendLine(const QString& text, LineStyle style = LineStyle::Plain);
    // Empties the pane: no section holds a line from now on.
    void clear();
    // The pane lines from the first line of `from` to the end.
    int linesFrom(const PaneSection& from) const;
    // Takes away the earliest count lines from `from` on, its own first and
    // then those of the sections after it.
    void trimFrom(const PaneSection& from, int count);

    OutputPane& pane() { return out; }

private:
    friend class PaneSection;
    void shiftAfter(const PaneSection& section, int delta);
    bool isLast(const PaneSection& section) const;

    OutputPane& out;
    std::vector<std::shared_ptr<PaneSection>> sections; // in pane order
    std::shared_ptr<PaneSection> loose; // the last section, while it holds loose lines
};

} // namespace modbuild
