// The re-colouring of the whole text through its RTF, a stretch of lines at
// a time, so that no step of the pass handles more than one stretch.
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "editor/srcTextEdit.h"

using editor::FormattedText;
using editor::SliceClock;

namespace {

// What has come back so far.
struct RtfRecolouring {
    FormattedText coloured;
    qsizetype at = 0; // of the text read, where the next stretch starts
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
    // The edit's text is the text as it is; it is left unchanged when the
    // colours cannot be had.
    auto edit = std::make_shared<Edit>();
    auto work = std::make_shared<RtfRecolouring>();
    std::vector<Step> steps = readSteps(edit, 0, CharacterCount());
    steps.push_back([this, edit, work, part](SliceClock& clock) {
        const QString& text = edit->text.text;
        const QFont font = rtfMain->boxFont();
        while (work->at < text.size() && !clock.expired()) {
            const qsizetype end = stretchEnd(text, work->at);
            FormattedText stretch;
            stretch.append(edit->text, work->at, end);
            rtf::Document document = stretch.document();
            document.fontName = font.family();
            document.fontPointSize = font.pointSizeF();
            const std::optional<QString> coloured = part(rtf::write(document));
            if (!coloured) {
                edit->changed = false;
                return true;
            }
            const qsizetype before = work->coloured.text.size();
            for (const rtf::Run& run : rtf::read(*coloured).runs)
                work->coloured.append(run.text, run.format);
            // Colours that would not line up with the text are not taken.
            if (QStringView(work->coloured.text).mid(before) != stretch.text) {
                edit->changed = false;
                return true;
            }
            clock.spend(end - work->at);
            work->at = end;
        }
        return work->at >= text.size();
    });
    steps.push_back([this, edit, work](SliceClock& clock) {
        if (!edit->changed)
            return true;
        clock.spend(work->coloured.text.size());
        rtfTemp.setFormattedText(work->coloured);
        edit->text = work->coloured = FormattedText();
        // The text holds a long line whole, as the colouring pass does.
        applyCuts = rtfMain->continuationStarts();
        nextCut = 0;
        applyTempAt = applyDocAt = 0;
        return true;
    });
    steps.push_back(
        [this, edit](SliceClock& clock) { return !edit->changed || applyTempBox(clock); });
    steps.push_back([this](SliceClock&) {
        rtfTemp.clear();
        return true;
    });
    passDropped = ended;
    const bool modified = m_Modified;
    startPass(std::move(steps), CharacterCount(), [this, modified, ended] {
        passDropped = nullptr;
        m_Modified = modified; // only colours changed
        if (ended)
            ended();
    });
}
