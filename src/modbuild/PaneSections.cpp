/*
 * Lets several writers share one pane, each through a section with its own line numbers. A section
 * turns its number into a pane line as start + line - gone, and each change of its size goes
 * through resized, which moves the start of the sections after it. Clearing or destroying
 * PaneSections detaches the sections; writers may still hold them, but their calls then no longer
 * reach the pane.
 */
#include "modbuild/PaneSections.h"

#include <algorithm>

namespace modbuild {

void PaneSection::clear() {
    if (detached)
        return;
    if (size > 0)
        owner.out.removeLines(start, size);
    resized(-size);
    gone = 0;
}

void PaneSection::appendLine(const QString& text) {
    appendStyledLine(text, LineStyle::Plain);
}

void PaneSection::appendFailedLine(const QString& text) {
    appendStyledLine(text, LineStyle::Failed);
}

void PaneSection::appendStyledLine(const QString& text, LineStyle style) {
    if (detached)
        return;
    if (owner.isLast(*this)) {
        owner.out.appendStyledLine(text, style);
    } else {
        // Sections follow, so the line goes in before them; insertLine takes no style, hence the
        // second call.
        owner.out.insertLine(start + size, text);
        owner.out.setLineStyle(start + size, style);
    }
    resized(1);
}

int PaneSection::lineCount() const {
    return gone + size;
}

void PaneSection::setLineStyle(int line, LineStyle style) {
    const int at = paneLine(line);
    if (at >= 0)
        owner.out.setLineStyle(at, style);
}

void PaneSection::setLineText(int line, const QString& text) {
    const int at = paneLine(line);
    if (at >= 0)
        owner.out.setLineText(at, text);
}

void PaneSection::insertLine(int line, const QString& text) {
    if (detached)
        return;
    // A number before the first line still held inserts at the front, one past the end at the end.
    const int at = std::clamp(line - gone, 0, size);
    if (at == size && owner.isLast(*this))
        owner.out.appendLine(text);
    else
        owner.out.insertLine(start + at, text);
    resized(1);
}

void PaneSection::removeLines(int line, int count) {
    if (detached)
        return;
    const int from = std::clamp(line - gone, 0, size);
    const int to = std::clamp(line - gone + count, from, size);
    if (to == from)
        return;
    owner.out.removeLines(start + from, to - from);
    resized(from - to);
}

void PaneSection::showBuildResult(const QString& text, bool failed) {
    if (!detached)
        owner.out.showBuildResult(text, failed);
}

int PaneSection::currentLine() const {
    return detached ? -1 : lineAt(owner.out.currentLine());
}

void PaneSection::setCurrentLine(int line) {
    const int at = paneLine(line);
    if (at >= 0)
        owner.out.setCurrentLine(at);
}

int PaneSection::paneLine(int line) const {
    if (detached || line < gone || line >= gone + size)
        return -1;
    return start + line - gone;
}

int PaneSection::lineAt(int paneLine) const {
    if (detached || paneLine < start || paneLine >= start + size)
        return -1;
    return gone + paneLine - start;
}

int PaneSection::trimFront(int count) {
    const int taken = std::min(count, size);
    if (taken <= 0)
        return 0;
    owner.out.removeLines(start, taken);
    gone += taken;
    resized(-taken);
    return taken;
}

void PaneSection::resized(int delta) {
    size += delta;
    // Without this the later sections would write to and remove pane lines that are not theirs.
    owner.shiftAfter(*this, delta);
}

PaneSections::PaneSections(OutputPane& pane) : out(pane) {}

// Sections that writers still hold outlive the pane they were part of.
PaneSections::~PaneSections() {
    // A section reaches the pane through its reference to this object, so it must be told before
    // that reference dangles.
    for (const auto& section : sections)
        section->detached = true;
}

std::shared_ptr<PaneSection> PaneSections::add() {
    std::shared_ptr<PaneSection> section(new PaneSection(*this, out.lineCount()));
    section->index = sections.size();
    sections.push_back(section);
    // The next loose line must open a section after this one, not join the one before it.
    loose.reset();
    return section;
}

void PaneSections::appendLine(const QString& text, LineStyle style) {
    if (!loose)
        loose = add();
    loose->appendStyledLine(text, style);
}

void PaneSections::clear() {
    for (const auto& section : sections) {
        section->detached = true;
        // Together with detached this makes isGone true, even for a section that never held a
        // line.
        section->size = 0;
    }
    sections.clear();
    loose.reset();
    out.clear();
}

int PaneSections::linesFrom(const PaneSection& from) const {
    return from.detached ? 0 : out.lineCount() - from.start;
}

void PaneSections::trimFrom(const PaneSection& from, int count) {
    if (from.detached)
        return;
    // With 3 lines in the first section and 10 in the next, a count of 5 takes 3 and then 2. Each
    // trimFront moves the later starts before their turn comes.
    for (size_t i = from.index; i < sections.size() && count > 0; ++i)
        count -= sections[i]->trimFront(count);
}

void PaneSections::shiftAfter(const PaneSection& section, int delta) {
    if (delta == 0)
        return;
    for (size_t i = section.index + 1; i < sections.size(); ++i)
        sections[i]->start += delta;
}

bool PaneSections::isLast(const PaneSection& section) const {
    // Goes by place, not by content: an empty section behind this one makes it not the last.
    return section.index + 1 == sections.size();
}

} // namespace modbuild
