#include "editor/PerlColouring.h"

#include "editor/WordLookup.h"

namespace editor {

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The closing partner of a bracket, or null.
QChar partnerOf(QChar open) {
    switch (open.unicode()) {
    case '(':
        return QLatin1Char(')');
    case '[':
        return QLatin1Char(']');
    case '{':
        return QLatin1Char('}');
    case '<':
        return QLatin1Char('>');
    default:
        return QChar();
    }
}

// The quote-like operators, and how many parts each has.
int partsOf(QStringView word) {
    static const char* const one[] = {"q", "qq", "qw", "qr", "m"};
    static const char* const two[] = {"s", "tr", "y"};
    for (const char* op : one)
        if (word == QLatin1String(op))
            return 1;
    for (const char* op : two)
        if (word == QLatin1String(op))
            return 2;
    return 0;
}

// A quote-like operator's delimiter: no blank, no word character, and none
// of the characters that follow such a word as a hash key or a name.
bool isOperatorDelimiter(QChar c) {
    return !isBlank(c) && !isWordChar(c) && !QStringLiteral(",;)]}=>").contains(c);
}

// Words after which a "/" starts a match rather than a division.
bool takesAMatch(QStringView word) {
    static const char* const words[] = {"split", "grep",   "if",   "unless", "and",   "or",
                                        "not",   "return", "when", "while",  "until", "x"};
    for (const char* w : words)
        if (word == QLatin1String(w))
            return true;
    return false;
}

bool startsWithWord(QStringView line, QLatin1String word) {
    return line.startsWith(word) && (line.size() == word.size() || !isWordChar(line[word.size()]));
}

// "=head1", "=pod", "=cut": a POD line.
bool isPodLine(QStringView line) {
    return line.size() >= 2 && line[0] == QLatin1Char('=') && line[1].isLetter();
}

} // namespace

QString PerlLineEngine::State::key() const {
    return QString::number(kind) + QChar(0x1f) + open + QChar(0x1f) + close + QChar(0x1f) +
           QString::number(depth) + QChar(0x1f) + QString::number(partsLeft) + QChar(0x1f) +
           (indented ? QLatin1Char('~') : QLatin1Char('-')) + label + QChar(0x1f) +
           pending.join(QChar(0x1e));
}

LineState PerlLineEngine::number(const State& state) const {
    if (state.kind == State::Code && state.pending.isEmpty())
        return 0;
    const QString key = state.key();
    const auto known = numbers.constFind(key);
    if (known != numbers.constEnd())
        return known.value();
    const LineState n = LineState(states.size());
    states.push_back(state);
    numbers.insert(key, n);
    return n;
}

LineState PerlLineEngine::lineEnded(LineState at) const {
    if (at >= states.size())
        return 0;
    const State& state = states[at];
    if (state.kind != State::Code || state.pending.isEmpty())
        return at;
    State body;
    body.kind = State::HereDoc;
    body.label = state.pending.first();
    body.indented = body.label.startsWith(QLatin1Char('~'));
    if (body.indented)
        body.label.remove(0, 1);
    body.pending = state.pending.mid(1);
    return number(body);
}

qint64 PerlLineEngine::breakColour(LineState at) const {
    const bool pod =
        at < states.size() && (states[at].kind == State::Pod || states[at].kind == State::DataPod);
    return pod ? colours.comment : -1;
}

qsizetype PerlLineEngine::quoteEnd(QStringView t, qsizetype i, State& state) const {
    for (const qsizetype n = t.size(); i < n; ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('\\')) {
            ++i;
        } else if (!state.open.isNull() && c == state.open) {
            ++state.depth;
        } else if (c == state.close) {
            if (state.depth == 0)
                return i + 1;
            --state.depth;
        }
    }
    return -1;
}

PerlLineEngine::State PerlLineEngine::scanCode(QStringView t, qsizetype i, State s,
                                               const LineSink& sink) {
    const qsizetype n = t.size();
    // Goes through the parts of the quote begun in s from i; false when the
    // line ends inside it.
    auto throughQuote = [&]() {
        for (;;) {
            const qsizetype end = quoteEnd(t, i, s);
            if (end < 0)
                return false;
            i = end;
            if (s.partsLeft == 0)
                break;
            --s.partsLeft;
            s.depth = 0;
            if (s.open.isNull())
                continue; // the closer opens the next part too
            while (i < n && isBlank(t[i]))
                ++i;
            if (i >= n || !isOperatorDelimiter(t[i]))
                break;
            s.open = partnerOf(t[i]).isNull() ? QChar() : t[i];
            s.close = s.open.isNull() ? t[i] : partnerOf(t[i]);
            ++i;
        }
        s.kind = State::Code;
        s.depth = s.partsLeft = 0;
        while (i < n && t[i].isLetter()) // the modifiers
            ++i;
        return true;
    };
    auto beginQuote = [&](QChar delimiter, int parts) {
        s.kind = State::Quote;
        s.open = partnerOf(delimiter).isNull() ? QChar() : delimiter;
        s.close = s.open.isNull() ? delimiter : partnerOf(delimiter);
        s.depth = 0;
        s.partsLeft = parts - 1;
        i += 1;
    };
    if (s.kind == State::Quote && !throughQuote())
        return s;
    qsizetype wordStart = i;
    while (i <= n) {
        const QChar c = i < n ? t[i] : QLatin1Char(' ');
        const QStringView word = t.mid(wordStart, i - wordStart);
        // A quote-like operator: a name of its own right before the delimiter.
        qsizetype name = i;
        while (name > wordStart && isWordChar(t[name - 1]))
            --name;
        const QChar before = name > 0 ? t[name - 1] : QChar();
        const int parts = i < n && isOperatorDelimiter(c) ? partsOf(t.mid(name, i - name)) : 0;
        if (parts && !QStringLiteral("$@%&*>:").contains(before)) {
            beginQuote(c, parts);
            if (!throughQuote())
                return s;
            wordStart = i;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            beginQuote(c, 1);
            if (!throughQuote())
                return s;
            wordStart = i;
            continue;
        }
        if (c == QLatin1Char('#') && !(i > 0 && t[i - 1] == QLatin1Char('$'))) {
            sink.colour(i, n - i, colours.comment);
            return s;
        }
        if (c == QLatin1Char('/')) {
            qsizetype p = i - 1;
            while (p >= 0 && isBlank(t[p]))
                --p;
            bool match = p < 0 || QStringLiteral("(,=~!{;&|?:[").contains(t[p]);
            if (!match && isWordChar(t[p])) {
                qsizetype q = p;
                while (q > 0 && isWordChar(t[q - 1]))
                    --q;
                match = (q == 0 || !QStringLiteral("$@%&").contains(t[q - 1])) &&
                        takesAMatch(t.mid(q, p + 1 - q));
            }
            if (match) {
                beginQuote(c, 1);
                if (!throughQuote())
                    return s;
                wordStart = i;
                continue;
            }
        }
        if (c == QLatin1Char('<')) {
            // A here-document only where a label follows directly.
            qsizetype j = i + 1;
            if (j < n && t[j] == QLatin1Char('<')) {
                ++j;
                const bool indented = j < n && t[j] == QLatin1Char('~');
                if (indented)
                    ++j;
                QString label;
                bool found = false;
                if (j < n && (t[j] == QLatin1Char('"') || t[j] == QLatin1Char('\''))) {
                    const qsizetype close = t.indexOf(t[j], j + 1);
                    if (close > 0) {
                        label = t.mid(j + 1, close - j - 1).toString();
                        j = close + 1;
                        found = true;
                    }
                } else if (j < n && (t[j].isLetter() || t[j] == QLatin1Char('_'))) {
                    const qsizetype from = j;
                    while (j < n && isWordChar(t[j]))
                        ++j;
                    label = t.mid(from, j - from).toString();
                    found = true;
                }
                if (found)
                    s.pending << (indented ? QLatin1Char('~') + label : label);
                i = found ? j : i + 2;
            } else {
                ++i;
            }
            wordStart = i;
            continue;
        }
        if (endsWord(c)) {
            if (i > wordStart && sink.colouring())
                colourListedWord(sink, wordStart, word.toString(), blackWords, blueWords, colours,
                                 LetterCase::Kept);
            wordStart = i + 1;
        }
        ++i;
    }
    return s;
}

LineState PerlLineEngine::scan(QStringView t, LineState at, const LineSink& sink) {
    // A state of another engine means nothing here.
    State s = at < states.size() ? states[at] : State();
    const qsizetype n = t.size();
    switch (s.kind) {
    case State::Pod:
    case State::DataPod:
        sink.colour(0, n, colours.comment);
        if (startsWithWord(t, QLatin1String("=cut")))
            s.kind = s.kind == State::Pod ? State::Code : State::Data;
        return number(s);
    case State::Data:
        if (isPodLine(t)) {
            sink.colour(0, n, colours.comment);
            if (!startsWithWord(t, QLatin1String("=cut")))
                s.kind = State::DataPod;
        }
        return number(s);
    case State::HereDoc: {
        QStringView end = t;
        while (s.indented && !end.isEmpty() && isBlank(end[0]))
            end = end.mid(1);
        if (end != s.label)
            return at;
        State next;
        if (!s.pending.isEmpty()) {
            next.kind = State::HereDoc;
            next.label = s.pending.first();
            next.indented = next.label.startsWith(QLatin1Char('~'));
            if (next.indented)
                next.label.remove(0, 1);
            next.pending = s.pending.mid(1);
        }
        return number(next);
    }
    case State::Code:
        if (isPodLine(t)) {
            sink.colour(0, n, colours.comment);
            if (!startsWithWord(t, QLatin1String("=cut")))
                s.kind = State::Pod;
            return number(s);
        }
        if (startsWithWord(t, QLatin1String("__END__")) ||
            startsWithWord(t, QLatin1String("__DATA__"))) {
            s.kind = State::Data;
            return number(s);
        }
        break;
    case State::Quote:
        break;
    }
    return number(scanCode(t, 0, s, sink));
}

bool colorizeWordsPerl(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                       const EngineColours& colours, ScanProgress& progress,
                       const PauseRequested& pauseRequested) {
    PerlLineEngine engine(blackWords, blueWords, colours);
    return colourByLines(box, engine, progress, nullptr, pauseRequested);
}

} // namespace editor
