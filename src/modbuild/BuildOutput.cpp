/*
 * Turns raw lines of build output into numbered, classified lines grouped by step, and hands them
 * to a sink. read() asks the parser chain about each line: a prompt closes the running step and
 * opens the next, an error marks the running one failed. finish() must come last, as it closes the
 * step still open and adds rd's exit code to the verdict.
 */
#include "modbuild/BuildOutput.h"

namespace modbuild {

BuildOutputReader::BuildOutputReader(BuildOutputSink& sink, std::unique_ptr<ParserChain> chain)
    : sink(sink), chain(std::move(chain)) {}

void BuildOutputReader::read(const QString& text) {
    const qint64 index = next++;
    const LineReading reading = chain->read(text);
    if (reading.step) {
        emitHeldEmptyLine(false);
        endStep();
        step = reading.step;
        stepStart = index + 1;
        stepFailed = false;
        emitLine(index, text, reading, false);
        return;
    }
    // Released before the failure check, so the sink already has the empty line when the range it
    // lies in is marked.
    emitHeldEmptyLine(true);
    if (text.isEmpty() && reading.severity == LineSeverity::None) {
        heldEmptyLine = index;
        return;
    }
    if (reading.severity == LineSeverity::Error && !stepFailed) {
        stepFailed = true;
        failed = true;
        if (index > stepStart)
            sink.stepFailed(stepStart, index);
    }
    emitLine(index, text, reading, stepFailed);
}

void BuildOutputReader::finish(int rdExitCode) {
    emitHeldEmptyLine(true);
    endStep();
    failed = failed || rdExitCode != 0;
}

void BuildOutputReader::resumeAfterGap() {
    emitHeldEmptyLine(true);
    // Lines before the gap stay out of the range a later error marks.
    stepStart = next;
}

void BuildOutputReader::emitLine(qint64 index, const QString& text, const LineReading& reading,
                                 bool inFailedStep) {
    ReadLine line;
    line.index = index;
    line.text = text;
    line.severity = reading.severity;
    line.inFailedStep = inFailedStep;
    if (!reading.links.isEmpty())
        line.place = {reading.links.first().path, reading.links.first().line};
    if (reading.severity == LineSeverity::Warning)
        ++warnings;
    if (!line.place.path.isEmpty()) {
        QVector<OutputMessage>* list = reading.severity == LineSeverity::Error     ? &errorList
                                       : reading.severity == LineSeverity::Warning ? &warningList
                                                                                   : nullptr;
        if (list && list->size() < kMessageLimit)
            list->append({index, line.place});
    }
    sink.lineRead(line);
}

void BuildOutputReader::emitHeldEmptyLine(bool partOfStep) {
    if (heldEmptyLine < 0)
        return;
    const qint64 index = heldEmptyLine;
    heldEmptyLine = -1;
    emitLine(index, QString(), LineReading::handled(LineSeverity::None), partOfStep && stepFailed);
}

void BuildOutputReader::endStep() {
    if (step)
        sink.stepEnded(*step, stepFailed);
    step.reset();
}

} // namespace modbuild
