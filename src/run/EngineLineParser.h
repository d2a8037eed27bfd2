#pragma once

#include "modbuild/OutputParser.h"
#include "run/EngineLineReader.h"

namespace run {

// The engine-line reader as a parser of the build output's chain, so that the
// server's lines are coloured as the tools' are: failures as errors,
// warnings as warnings. Every line is its own. The text to show (without the
// engine's colour codes) and the verdict of the last line read wait here.
class EngineLineParser : public modbuild::LineParser {
public:
    modbuild::LineReading read(const modbuild::OutputLine& line) override;

    EngineLineReader& reader() { return lineReader; }
    const EngineReading& lastReading() const { return last; }

    static modbuild::LineSeverity severityOf(EngineReading::Kind kind);

private:
    EngineLineReader lineReader;
    EngineReading last;
};

} // namespace run
