/*
 * Passes each output line to the engine-line reader and turns the kind it finds into a severity.
 */
#include "run/EngineLineParser.h"

namespace run {

modbuild::LineSeverity EngineLineParser::severityOf(EngineReading::Kind kind) {
    switch (kind) {
    case EngineReading::Kind::Warning:
        return modbuild::LineSeverity::Warning;
    case EngineReading::Kind::Failure:
        return modbuild::LineSeverity::Error;
    case EngineReading::Kind::Plain:
        break;
    }
    return modbuild::LineSeverity::None;
}

modbuild::LineReading EngineLineParser::read(const modbuild::OutputLine& line) {
    // The next line overwrites this, so lastReading() has to be taken before another read().
    last = lineReader.read(line.text);
    return modbuild::LineReading::handled(severityOf(last.kind));
}

} // namespace run
