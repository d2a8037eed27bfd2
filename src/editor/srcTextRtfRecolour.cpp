// The re-colouring of the whole text through its RTF, a stretch of lines at
// a time, so that no step of the pass handles more than one stretch.
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

using editor::FormattedText;
using editor::RichTextBox;
using editor::SliceClock;

namespace {

// What the pass has read and what has come back so far.
struct RtfRecolouring {
    std::optional<RichTextBox::FormatReader> reader;
    FormattedText text;
    FormattedText coloured;
    qsizetype at = 0; // of text, where the next stretch starts
    bool usable = true;
};

// A stretch ends after the first line break a part's size on, or at the end.
qsizetype stretchEnd(const QString& text, qsizetype from) {
    const qsizetype wanted = from + srcText::recolourPartSize;
    if (wanted >= text.size())
        return text.size();
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'), wanted);
    return lineBreak < 0 ? text.size() : lineBreak + 1;
}

} // namespace

void srcText::RecolourThroughRtf(RtfPart part, std::function<void()> ended) {
    finishPass();
    auto work = std::make_shared<RtfRecolouring>();
    std::vector<Step> steps{
        [this, work](SliceClock& clock) {
            const int length = rtfMain->document()->characterCount() - 1;
            work->reader.emplace(*rtfMain, 0, length);
            clock.spend(length);
            return true;
        },
        [work](SliceClock& clock) {
            if (!work->reader->readMore(clock))
                return false;
            work->text = work->reader->take();
            work->reader.reset();
            return true;
        },
        [this, work, part](SliceClock& clock) {
            const QString& text = work->text.text;
            const QFont font = rtfMain->document()->defaultFont();
            while (work->at < text.size() && !clock.expired()) {
                const qsizetype end = stretchEnd(text, work->at);
                FormattedText stretch;
                stretch.append(work->text, work->at, end);
                rtf::Document document = stretch.document();
                document.fontName = font.family();
                document.fontPointSize = font.pointSizeF();
                const std::optional<QString> coloured = part(rtf::write(document));
                if (!coloured) {
                    work->usable = false;
                    return true;
                }
                const qsizetype before = work->coloured.text.size();
                for (const rtf::Run& run : rtf::read(*coloured).runs)
                    work->coloured.append(run.text, run.format);
                // Colours that would not line up with the text are not taken.
                if (QStringView(work->coloured.text).mid(before) != stretch.text) {
                    work->usable = false;
                    return true;
                }
                clock.spend(end - work->at);
                work->at = end;
            }
            return work->at >= text.size();
        },
        [this, work](SliceClock& clock) {
            if (!work->usable)
                return true;
            clock.spend(work->coloured.text.size());
            rtfTemp.setFormattedText(work->coloured);
            work->text = work->coloured = FormattedText();
            // The text holds a long line whole, as the colouring pass does.
            applyCuts = rtfMain->continuationStarts();
            nextCut = 0;
            applyTempAt = applyDocAt = 0;
            return true;
        },
        [this, work](SliceClock& clock) { return !work->usable || applyTempBox(clock); },
        [this](SliceClock&) {
            rtfTemp.clear();
            return true;
        },
    };
    passDropped = ended;
    const bool modified = m_Modified;
    startPass(std::move(steps), CharacterCount(), [this, modified, ended] {
        passDropped = nullptr;
        m_Modified = modified; // only colours changed
        if (ended)
            ended();
    });
}
