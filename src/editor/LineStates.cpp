#include "editor/LineStates.h"

#include "editor/RichTextBox.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace editor {

LineStates::LineStates(RichTextBox& box)
    : QObject(&box), document(box.document()),
      states(size_t(document->blockCount()), kUnknownState) {
    connect(&box, &RichTextBox::textEdited, this, &LineStates::edited);
}

void LineStates::edited(int position, int, int added) {
    editPosition = position + added;
    const int count = document->blockCount();
    const int end = std::min(position + added, document->characterCount() - 1);
    const int firstBlock = document->findBlock(position).blockNumber();
    const int lastBlock = document->findBlock(end).blockNumber();
    const int shift = count - int(states.size());
    const int oldLastBlock = lastBlock - shift;
    if (firstBlock < 0 || lastBlock < firstBlock || oldLastBlock < firstBlock ||
        oldLastBlock >= int(states.size())) {
        states.assign(size_t(count), kUnknownState);
        markEdited(0, count - 1);
        return;
    }
    // The first block begins where it began; those after it in the edit are
    // new.
    states.erase(states.begin() + firstBlock + 1, states.begin() + oldLastBlock + 1);
    states.insert(states.begin() + firstBlock + 1, size_t(lastBlock - firstBlock), kUnknownState);
    if (first > oldLastBlock)
        first += shift;
    if (last > oldLastBlock)
        last += shift;
    else if (last > lastBlock)
        last = lastBlock;
    markEdited(firstBlock, lastBlock);
}

void LineStates::markEdited(int fromBlock, int toBlock) {
    first = first < 0 ? fromBlock : std::min(first, fromBlock);
    last = std::max(last, toBlock);
    const int count = document->blockCount();
    first = std::clamp(first, 0, count - 1);
    last = std::clamp(last, first, count - 1);
}

void LineStates::keepInStep() {
    // Every edit is reported, so this only guards against a missed one.
    if (states.size() != size_t(document->blockCount())) {
        states.assign(size_t(document->blockCount()), kUnknownState);
        markEdited(0, document->blockCount() - 1);
    }
}

LineState LineStates::at(int block) const {
    const_cast<LineStates*>(this)->keepInStep();
    return block >= 0 && block < int(states.size()) ? states[size_t(block)] : kUnknownState;
}

void LineStates::set(int block, LineState state) {
    keepInStep();
    if (block >= 0 && block < int(states.size()))
        states[size_t(block)] = state;
}

void LineStates::learn(std::vector<LineState> perBlock) {
    if (perBlock.size() == size_t(document->blockCount()))
        states = std::move(perBlock);
    else
        states.assign(size_t(document->blockCount()), kUnknownState);
}

std::vector<LineState> LineStates::all() const {
    const_cast<LineStates*>(this)->keepInStep();
    return states;
}

void LineStates::forgetAll() {
    states.assign(size_t(document->blockCount()), kUnknownState);
}

} // namespace editor
