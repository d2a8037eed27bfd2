/*
 * Offers each output line to the parsers in the order they were added and returns the first
 * reading that claims it. Two things carry over between lines: the parser whose message may
 * continue, and the folder of the current step. Lines must therefore be read in the order they
 * were printed.
 */
#include "modbuild/OutputParser.h"

#include "modbuild/ToolLineParsers.h"

namespace modbuild {

LineReading LineReading::handled(LineSeverity severity, QVector<OutputLink> links) {
    LineReading reading;
    reading.status = Status::Handled;
    reading.severity = severity;
    reading.links = std::move(links);
    return reading;
}

LineReading LineReading::inProgress(LineSeverity severity, QVector<OutputLink> links) {
    LineReading reading = handled(severity, std::move(links));
    reading.status = Status::InProgress;
    return reading;
}

void ParserChain::add(std::unique_ptr<LineParser> parser) {
    parsers.push_back(std::move(parser));
}

LineReading ParserChain::read(const QString& text) {
    const OutputLine line{text, stepFolder};
    LineParser* const asked = continuing;
    // Cleared for each line, so a parser keeps its first turn only by answering InProgress again.
    continuing = nullptr;
    LineReading reading;
    LineParser* owner = nullptr;
    if (asked) {
        reading = asked->read(line);
        if (reading.isOwn())
            owner = asked;
    }
    for (auto it = parsers.begin(); !owner && it != parsers.end(); ++it) {
        // It has already declined this line and must not be given it twice.
        if (it->get() == asked)
            continue;
        reading = (*it)->read(line);
        if (reading.isOwn())
            owner = it->get();
    }
    if (!owner)
        return {};
    if (reading.status == LineReading::Status::InProgress)
        continuing = owner;
    // Set after the reading, so the new folder counts from the next line on.
    if (reading.step)
        stepFolder = reading.step->folder;
    return reading;
}

std::unique_ptr<ParserChain> makeBuildParserChain() {
    auto chain = std::make_unique<ParserChain>();
    // Order matters: a line that two parsers would accept goes to the earlier one.
    chain->add(makeRdLineParser());
    chain->add(makeCppLineParser());
    chain->add(makeResourceCompilerLineParser());
    chain->add(makeGccLineParser());
    chain->add(makeLccLineParser());
    chain->add(makeAsmLineParser());
    return chain;
}

} // namespace modbuild
