#include "editor/LineStates.h"

#include "editor/RichTextBox.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace editor {

LineStates::LineStates(RichTextBox& box)
    : QObject(&box), document(box.document()), knownBlocks(document->blockCount()) {
    connect(&box, &RichTextBox::textEdited, this, &LineStates::edited);
}

void LineStates::edited(int position, int, int added) {
    editPosition = position + added;
    const int count = document->blockCount();
    const int end = std::min(position + added, document->characterCount() - 1);
    QTextBlock block = document->findBlock(position);
    const int firstBlock = block.blockNumber();
    const int lastBlock = document->findBlock(end).blockNumber();
    const int shift = count - knownBlocks;
    const int oldLastBlock = lastBlock - shift;
    knownBlocks = count;
    if (firstBlock < 0 || lastBlock < firstBlock || oldLastBlock < firstBlock) {
        forgetAll();
        markEdited(0, count - 1);
        return;
    }
    // The first block begins where it began, but lines joined into it leave
    // it the state of one of them; those after it in the edit are new.
    if (oldLastBlock > firstBlock)
        block.setUserState(int(kUnknownState));
    for (int number = firstBlock + 1; number <= lastBlock; ++number) {
        block = block.next();
        block.setUserState(int(kUnknownState));
    }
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

LineState LineStates::at(int block) const {
    const QTextBlock found = document->findBlockByNumber(block);
    return found.isValid() ? LineState(found.userState()) : kUnknownState;
}

void LineStates::set(int block, LineState state) {
    QTextBlock found = document->findBlockByNumber(block);
    if (found.isValid())
        found.setUserState(int(state));
}

void LineStates::learn(std::vector<LineState> perBlock) {
    if (perBlock.size() != size_t(document->blockCount())) {
        forgetAll();
        return;
    }
    size_t i = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        block.setUserState(int(perBlock[i++]));
}

std::vector<LineState> LineStates::all() const {
    std::vector<LineState> states;
    states.reserve(size_t(document->blockCount()));
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        states.push_back(LineState(block.userState()));
    return states;
}

void LineStates::forgetAll() {
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        block.setUserState(int(kUnknownState));
}

} // namespace editor
