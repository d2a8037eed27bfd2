#pragma once

#include <QString>

namespace modbuild {

// How a line of the pane is shown.
enum class LineStyle {
    Plain,
    Failed,  // red: an error, or a line of a step that failed
    Warning, // a warning, in a colour of its own
    Good,    // green: a result to be glad of
};

// The output pane the builds write to, one item per line.
class OutputPane {
public:
    virtual ~OutputPane() = default;
    virtual void clear() = 0;
    virtual void appendLine(const QString& text) = 0;
    // A line of a build step that failed, shown as such (in red).
    virtual void appendFailedLine(const QString& text) = 0;
    virtual void appendStyledLine(const QString& text, LineStyle style) = 0;
    virtual int lineCount() const = 0;
    virtual void setLineStyle(int index, LineStyle style) = 0;
    virtual void setLineText(int index, const QString& text) = 0;
    virtual void insertLine(int index, const QString& text) = 0;
    // Takes count lines away from index on.
    virtual void removeLines(int index, int count) = 0;
    // How the last build ended ("Build failed", ...), shown until the next
    // command; an empty text takes it away.
    virtual void showBuildResult(const QString& text, bool failed) = 0;
    // The line the user is on, -1 for none; going to a line brings it into
    // view.
    virtual int currentLine() const = 0;
    virtual void setCurrentLine(int index) = 0;
};

} // namespace modbuild
