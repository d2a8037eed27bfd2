// Reads what the writer produces and what the RTF highlighter makes of it, and
// anything else without failing: unknown words and ignorable groups are
// skipped, numbers saturate, nesting is capped, and every step consumes input,
// so any text ends in one pass.
#include "editor/RtfCodec.h"

#include "platform/TextFile.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rtf {
namespace {

// Groups nested deeper than this share the state of the deepest kept one.
constexpr int kMaxDepth = 512;
// Parameters saturate here; no meaningful one comes near it.
constexpr qint64 kNumberLimit = qint64(1) << 40;
// Longer control words are not RTF; they are read over and ignored.
constexpr int kMaxWordLength = 32;
constexpr int kMaxFontNameLength = 256;

enum class Destination : quint8 { Text, Skip, FontTable, ColourTable };

enum class Word : quint8 {
    Unknown,
    Colour,
    BackColour,
    Paragraph,
    Character,
    Unicode,
    UnicodeSkip,
    Plain,
    FontSize,
    DefaultFont,
    Font,
    Red,
    Green,
    Blue,
    Binary,
    FontTable,
    ColourTable,
    Ignored,
};

struct WordEntry {
    std::string_view name;
    Word word;
    char16_t character = 0;
};

// The frequent words first: the lookup is a linear scan.
constexpr WordEntry kWords[] = {
    {"cf", Word::Colour},
    {"par", Word::Paragraph},
    {"highlight", Word::BackColour},
    {"tab", Word::Character, u'\t'},
    {"u", Word::Unicode},
    {"line", Word::Character, u'\n'},
    {"uc", Word::UnicodeSkip},
    {"cb", Word::BackColour},
    {"plain", Word::Plain},
    {"fs", Word::FontSize},
    {"f", Word::Font},
    {"red", Word::Red},
    {"green", Word::Green},
    {"blue", Word::Blue},
    {"deff", Word::DefaultFont},
    {"bin", Word::Binary},
    {"fonttbl", Word::FontTable},
    {"colortbl", Word::ColourTable},
    {"emdash", Word::Character, u'\u2014'},
    {"endash", Word::Character, u'\u2013'},
    {"bullet", Word::Character, u'\u2022'},
    {"lquote", Word::Character, u'\u2018'},
    {"rquote", Word::Character, u'\u2019'},
    {"ldblquote", Word::Character, u'\u201C'},
    {"rdblquote", Word::Character, u'\u201D'},
    {"stylesheet", Word::Ignored},
    {"info", Word::Ignored},
    {"pict", Word::Ignored},
    {"object", Word::Ignored},
    {"nonshppict", Word::Ignored},
    {"header", Word::Ignored},
    {"headerl", Word::Ignored},
    {"headerr", Word::Ignored},
    {"headerf", Word::Ignored},
    {"footer", Word::Ignored},
    {"footerl", Word::Ignored},
    {"footerr", Word::Ignored},
    {"footerf", Word::Ignored},
    {"footnote", Word::Ignored},
    {"fldinst", Word::Ignored},
    {"pntext", Word::Ignored},
    {"listtable", Word::Ignored},
    {"listoverridetable", Word::Ignored},
    {"rsidtbl", Word::Ignored},
    {"filetbl", Word::Ignored},
    {"revtbl", Word::Ignored},
    {"generator", Word::Ignored},
    {"themedata", Word::Ignored},
    {"colorschememapping", Word::Ignored},
    {"latentstyles", Word::Ignored},
    {"datastore", Word::Ignored},
    {"xmlnstbl", Word::Ignored},
};

const WordEntry* findWord(const char* name, size_t length) {
    for (const WordEntry& entry : kWords) {
        if (entry.name.size() != length || entry.name[0] != name[0])
            continue;
        size_t i = 1;
        while (i < length && entry.name[i] == name[i])
            ++i;
        if (i == length)
            return &entry;
    }
    return nullptr;
}

const std::array<char16_t, 256>& codePage() {
    static const std::array<char16_t, 256> table = [] {
        QByteArray bytes(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        const QString decoded = platform::decodeCodePage(bytes);
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = decoded[i].unicode();
        return t;
    }();
    return table;
}

bool isLetter(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char16_t c) {
    return c >= '0' && c <= '9';
}
int hexValue(char16_t c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The characters that end a stretch of plain text, as a table: the text scan
// is the reader's inner loop.
constexpr std::array<bool, 128> kSpecial = [] {
    std::array<bool, 128> t{};
    for (const char c : {'\\', '{', '}', '\r', '\n'})
        t[size_t(c)] = true;
    return t;
}();
bool isSpecial(char16_t c) {
    return c < 128 && kSpecial[c];
}

class Reader {
public:
    explicit Reader(const QString& rtf)
        : p_(reinterpret_cast<const char16_t*>(rtf.constData())), n_(rtf.size()) {
        body_.reserve(size_t(n_));
    }

    Document read() {
        while (i_ < n_) {
            const char16_t c = p_[i_];
            if (c == '{') {
                ++i_;
                openGroup();
            } else if (c == '}') {
                ++i_;
                if (!closeGroup())
                    break;
            } else if (c == '\\') {
                ++i_;
                escape();
            } else if (c == '\r' || c == '\n') {
                ++i_; // line breaks of the source are not text
            } else if (group_.destination == Destination::Text && skip_ == 0) {
                qsizetype end = i_ + 1;
                while (end < n_ && !isSpecial(p_[end]))
                    ++end;
                appendSpan(p_ + i_, end - i_);
                i_ = end;
            } else {
                ++i_;
                sourceCharacter(c);
            }
        }
        return finish();
    }

private:
    struct Group {
        Format format;
        Destination destination = Destination::Text;
        int unicodeSkip = 1;
    };
    struct Boundary {
        qsizetype start;
        Format format;
    };
    struct FontEntry {
        qint64 number;
        QString name;
    };

    void openGroup() {
        skip_ = 0;
        if (int(stack_.size()) < kMaxDepth)
            stack_.push_back(group_);
        else
            ++overflow_;
    }

    // False when the outermost group closed: that ends the document.
    bool closeGroup() {
        skip_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return true;
        }
        if (stack_.empty())
            return true; // a stray brace before any group
        if (group_.destination == Destination::FontTable)
            commitFont();
        group_ = stack_.back();
        stack_.pop_back();
        return !stack_.empty();
    }

    void escape() {
        if (i_ >= n_)
            return;
        const char16_t c = p_[i_];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++i_;
        switch (c) {
        case '\'':
            hexByte();
            break;
        case '\\':
        case '{':
        case '}':
            put(c);
            break;
        case '\r':
        case '\n':
            paragraph();
            break;
        case '~':
            put(u'\u00A0');
            break;
        case '_':
            put(u'\u2011');
            break;
        case '*':
            group_.destination = Destination::Skip;
            break;
        default:
            break; // optional hyphens and other symbols have no text
        }
    }

    // Two hex digits; a broken escape is dropped with the digits it has.
    void hexByte() {
        int byte = 0;
        int digits = 0;
        for (; digits < 2 && i_ < n_; ++digits, ++i_) {
            const int value = hexValue(p_[i_]);
            if (value < 0)
                break;
            byte = byte * 16 + value;
        }
        if (digits == 2)
            put(codePage()[size_t(byte)]);
    }

    void controlWord() {
        char name[kMaxWordLength];
        int length = 0;
        bool tooLong = false;
        for (; i_ < n_ && isLetter(p_[i_]); ++i_) {
            if (length < kMaxWordLength)
                name[length++] = char(p_[i_]);
            else
                tooLong = true;
        }
        bool negative = false;
        if (i_ + 1 < n_ && p_[i_] == '-' && isDigit(p_[i_ + 1])) {
            negative = true;
            ++i_;
        }
        bool hasParameter = false;
        qint64 parameter = 0;
        for (; i_ < n_ && isDigit(p_[i_]); ++i_) {
            hasParameter = true;
            if (parameter < kNumberLimit)
                parameter = parameter * 10 + (p_[i_] - '0');
        }
        if (negative)
            parameter = -parameter;
        if (i_ < n_ && p_[i_] == ' ')
            ++i_; // the delimiter belongs to the word
        if (tooLong)
            return;
        if (length == 0)
            return;
        if (const WordEntry* entry = findWord(name, size_t(length)))
            apply(*entry, hasParameter, parameter);
    }

    void apply(const WordEntry& entry, bool hasParameter, qint64 parameter) {
        const Destination destination = group_.destination;
        switch (entry.word) {
        case Word::Binary:
            i_ += std::clamp<qint64>(parameter, 0, n_ - i_);
            return;
        case Word::Ignored:
            group_.destination = Destination::Skip;
            return;
        case Word::Character:
            if (entry.character == '\n')
                lineBreak();
            else
                put(entry.character);
            return;
        case Word::Unicode:
            if (hasParameter) {
                // Units above 0x7FFF come as negative numbers.
                skip_ = 0;
                put(char16_t(quint64(parameter) & 0xFFFF));
                skip_ = group_.unicodeSkip;
            }
            return;
        case Word::UnicodeSkip:
            group_.unicodeSkip = int(std::clamp<qint64>(parameter, 0, 16));
            return;
        case Word::Red:
        case Word::Green:
        case Word::Blue:
            if (destination == Destination::ColourTable)
                setComponent(entry.word, parameter);
            return;
        case Word::Font:
            if (destination == Destination::FontTable)
                fontNumber_ = parameter;
            return;
        default:
            break;
        }
        if (destination != Destination::Text)
            return;
        switch (entry.word) {
        case Word::Colour:
            group_.format.colour = colourAt(parameter);
            break;
        case Word::BackColour:
            group_.format.backColour = parameter == 0 ? -1 : colourAt(parameter);
            break;
        case Word::Paragraph:
            paragraph();
            break;
        case Word::Plain:
            group_.format = Format();
            break;
        case Word::FontSize:
            if (!sizeSeen_ && parameter >= 1 && parameter <= 3276) {
                document_.fontPointSize = double(parameter) / 2;
                sizeSeen_ = true;
            }
            break;
        case Word::DefaultFont:
            defaultFont_ = parameter;
            break;
        case Word::FontTable:
            group_.destination = Destination::FontTable;
            fonts_.clear();
            fontName_.clear();
            break;
        case Word::ColourTable:
            group_.destination = Destination::ColourTable;
            colours_.clear();
            startColour();
            break;
        default:
            break;
        }
    }

    // A character of the RTF source itself; ";" ends table entries.
    void sourceCharacter(char16_t c) {
        if (c == ';' && group_.destination == Destination::ColourTable)
            commitColour();
        else if (c == ';' && group_.destination == Destination::FontTable)
            commitFont();
        else
            put(c);
    }

    void put(char16_t c) {
        if (skip_ > 0) {
            --skip_; // the stand-in for the preceding \u character
            return;
        }
        if (group_.destination == Destination::Text)
            append(c);
        else if (group_.destination == Destination::FontTable &&
                 fontName_.size() < kMaxFontNameLength)
            fontName_.append(QChar(c));
    }

    void paragraph() {
        if (group_.destination != Destination::Text)
            return;
        append('\n');
        endsWithParagraph_ = true;
    }

    void lineBreak() {
        if (group_.destination == Destination::Text)
            append('\n');
    }

    void startRun() {
        if (boundaries_.empty() || boundaries_.back().format != group_.format)
            boundaries_.push_back({qsizetype(body_.size()), group_.format});
        endsWithParagraph_ = false;
    }

    void append(char16_t c) {
        startRun();
        body_.push_back(c);
    }

    void appendSpan(const char16_t* text, qsizetype length) {
        startRun();
        body_.append(text, size_t(length));
    }

    qint64 colourAt(qint64 index) const {
        // The empty first entry and indexes outside the table are automatic.
        return index >= 0 && index < qint64(colours_.size()) ? colours_[size_t(index)] : -1;
    }

    void startColour() {
        colour_ = 0;
        colourGiven_ = false;
    }

    void setComponent(Word word, qint64 value) {
        const qint64 component = std::clamp<qint64>(value, 0, 255);
        const int shift = word == Word::Red ? 0 : word == Word::Green ? 8 : 16;
        colour_ = (colour_ & ~(qint64(0xFF) << shift)) | (component << shift);
        colourGiven_ = true;
    }

    void commitColour() {
        colours_.push_back(colourGiven_ ? colour_ : -1);
        startColour();
    }

    void commitFont() {
        const QString name = fontName_.trimmed();
        if (!name.isEmpty())
            fonts_.push_back({fontNumber_, name});
        fontName_.clear();
    }

    Document finish() {
        // The last paragraph mark closes the last line; it adds no empty one.
        if (endsWithParagraph_) {
            body_.pop_back();
            if (boundaries_.back().start == qsizetype(body_.size()))
                boundaries_.pop_back();
        }
        document_.runs.reserve(qsizetype(boundaries_.size()));
        for (size_t k = 0; k < boundaries_.size(); ++k) {
            const qsizetype start = boundaries_[k].start;
            const qsizetype end =
                k + 1 < boundaries_.size() ? boundaries_[k + 1].start : qsizetype(body_.size());
            document_.runs.push_back(
                Run{QString(reinterpret_cast<const QChar*>(body_.data() + start), end - start),
                    boundaries_[k].format});
        }
        if (!fonts_.empty()) {
            auto font = std::find_if(fonts_.begin(), fonts_.end(),
                                     [&](const FontEntry& f) { return f.number == defaultFont_; });
            document_.fontName = (font != fonts_.end() ? *font : fonts_.front()).name;
        }
        return document_;
    }

    const char16_t* p_;
    const qsizetype n_;
    qsizetype i_ = 0;

    Group group_;
    std::vector<Group> stack_;
    int overflow_ = 0;
    int skip_ = 0;

    std::u16string body_;
    std::vector<Boundary> boundaries_;
    bool endsWithParagraph_ = false;

    std::vector<qint64> colours_;
    qint64 colour_ = 0;
    bool colourGiven_ = false;

    std::vector<FontEntry> fonts_;
    QString fontName_;
    qint64 fontNumber_ = 0;
    qint64 defaultFont_ = 0;
    bool sizeSeen_ = false;

    Document document_;
};

} // namespace

Document read(const QString& rtfText) {
    return Reader(rtfText).read();
}

} // namespace rtf
