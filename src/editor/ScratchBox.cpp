#include "editor/ScratchBox.h"

#include <algorithm>

namespace editor {

QString withCrLf(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            out += QLatin1String("\r\n");
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator) {
            out += QLatin1String("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

void ScratchBox::setText(const QString& text) {
    content = withCrLf(text);
    colours.fill(-1, content.size());
    backColours.fill(-1, content.size());
    start = selectionLength = 0;
}

void ScratchBox::setDocument(const rtf::Document& document) {
    content.clear();
    colours.clear();
    backColours.clear();
    for (const rtf::Run& run : document.runs) {
        const QString text = withCrLf(run.text);
        content += text;
        colours.insert(colours.size(), text.size(), qint32(run.format.colour));
        backColours.insert(backColours.size(), text.size(), qint32(run.format.backColour));
    }
    start = selectionLength = 0;
}

void ScratchBox::setSelection(int from, int to) {
    const int n = length();
    from = std::clamp(from, 0, n);
    to = to < 0 ? n : std::clamp(to, from, n);
    start = from;
    selectionLength = to - from;
}

void ScratchBox::setSelStart(int position) {
    start = std::clamp(position, 0, length());
    selectionLength = 0;
}

void ScratchBox::setColour(int from, int count, qint64 colour) {
    const int begin = std::clamp(from, 0, length());
    const int end = std::clamp(from + count, begin, length());
    std::fill(colours.begin() + begin, colours.begin() + end, qint32(colour));
}

void ScratchBox::overwrite(int from, const QString& replacement) {
    for (int i = 0; i < replacement.size() && from + i < length(); ++i)
        if (from + i >= 0)
            content[from + i] = replacement[i];
}

void ScratchBox::insert(int at, const QString& text) {
    at = std::clamp(at, 0, length());
    const int from = at < length() ? at : at - 1;
    const qint32 colour = from >= 0 ? colours[from] : -1;
    const qint32 back = from >= 0 ? backColours[from] : -1;
    content.insert(at, text);
    colours.insert(at, text.size(), colour);
    backColours.insert(at, text.size(), back);
}

void ScratchBox::remove(int from, int count) {
    from = std::clamp(from, 0, length());
    count = std::clamp(count, 0, length() - from);
    content.remove(from, count);
    colours.remove(from, count);
    backColours.remove(from, count);
}

qint64 ScratchBox::colourAt(int position) const {
    return position >= 0 && position < length() ? colours[position] : -1;
}

rtf::Document ScratchBox::range(int from, int to) const {
    rtf::Document out;
    rtf::Run run;
    auto flush = [&] {
        if (!run.text.isEmpty())
            out.runs.push_back(run);
        run.text.clear();
    };
    for (int i = from; i < to; ++i) {
        const QChar c = content[i];
        if (c == QLatin1Char('\r'))
            continue;
        const rtf::Format format{colours[i], backColours[i]};
        if (format != run.format) {
            flush();
            run.format = format;
        }
        run.text += c;
    }
    flush();
    return out;
}

rtf::Document ScratchBox::selectionDocument() const {
    return range(start, start + selectionLength);
}

} // namespace editor
