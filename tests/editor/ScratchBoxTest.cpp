// The hidden box keeps its colours as runs; it must answer as a box with a
// colour per character would.
#include "editor/ScratchBox.h"

#include "EditorTestSupport.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using editor::ScratchBox;

namespace {

// The plain model: a colour per character.
struct Model {
    QString text;
    QVector<qint64> colours;

    void setColour(int from, int count, qint64 c) {
        for (int i = std::max(0, from); i < std::min(int(text.size()), from + count); ++i)
            colours[i] = c;
    }
    void insert(int at, const QString& t) {
        at = std::clamp(at, 0, int(text.size()));
        const int from = at < text.size() ? at : at - 1;
        const qint64 c = from >= 0 ? colours[from] : -1;
        text.insert(at, t);
        colours.insert(at, t.size(), c);
    }
    void remove(int from, int count) {
        from = std::clamp(from, 0, int(text.size()));
        count = std::clamp(count, 0, int(text.size()) - from);
        text.remove(from, count);
        colours.remove(from, count);
    }
};

TEST(ScratchBox, RunsAnswerAsColoursPerCharacter) {
    QRandomGenerator random(7);
    for (int round = 0; round < 40; ++round) {
        ScratchBox box;
        Model model;
        box.setText("abcdefghijklmnopqrstuvwxyz0123456789");
        model.text = box.text();
        model.colours.fill(-1, model.text.size());
        for (int step = 0; step < 60; ++step) {
            const int n = int(model.text.size());
            const int at = random.bounded(n + 3) - 1;
            const int count = random.bounded(12);
            switch (random.bounded(4)) {
            case 0:
            case 1: {
                const qint64 c = random.bounded(4) - 1; // -1 .. 2: neighbours often share
                box.setColour(at, count, c);
                model.setColour(at, count, c);
                break;
            }
            case 2:
                box.insert(at, QString(count, QLatin1Char('+')));
                model.insert(at, QString(count, QLatin1Char('+')));
                break;
            default:
                box.remove(at, count);
                model.remove(at, count);
                break;
            }
            ASSERT_EQ(box.text(), model.text) << round << "/" << step;
            for (int i = 0; i < model.text.size(); ++i)
                ASSERT_EQ(box.colourAt(i), model.colours[i]) << round << "/" << step << " @" << i;
            for (int i = 0; i < model.text.size();) { // spans are maximal
                const ScratchBox::Span span = box.spanAt(i);
                ASSERT_GT(span.length, 0);
                if (span.start + span.length < model.text.size()) {
                    ASSERT_NE(model.colours[span.start + span.length], model.colours[i]);
                }
                i += span.length;
            }
        }
    }
}

TEST(ScratchBox, SelectionDocumentDropsCarriageReturns) {
    ScratchBox box;
    box.setText("ab\ncd\re");
    EXPECT_EQ(box.text(), "ab\r\ncd\r\ne");
    box.setColour(1, 5, 0xFF);
    box.setSelection(1, 8);
    EXPECT_EQ(editor_test::runsOf(box.selectionDocument()),
              QStringList({"b\ncd@255/-1", "\n@-1/-1"}));
    ScratchBox copy;
    copy.setDocument(box.selectionDocument());
    EXPECT_EQ(copy.text(), "b\r\ncd\r\n");
    EXPECT_EQ(copy.colourAt(3), 0xFF);
    EXPECT_EQ(copy.colourAt(5), -1);
}

// A loaded file's colours are worked out on the box (CR LF breaks) and go
// into the document over the file's own text, whatever its breaks.
TEST(ScratchBox, RunsMapBackOntoTheTextItWasSetFrom) {
    for (const QString& source : {QString("ab\ncd\n"), QString("ab\r\ncd"), QString("ab\rcd\r"),
                                  QString("ab\u2029cd"), QString("\n\n"), QString()}) {
        ScratchBox box;
        box.setText(source);
        for (int i = 0; i < box.length(); i += 2)
            box.setColour(i, 1, i); // a format of its own for every other place
        const editor::FormatRuns runs = box.runsOver(source);
        qsizetype covered = 0;
        for (const editor::FormatRun& run : runs)
            covered += run.length;
        EXPECT_EQ(covered, source.size()) << source;

        // Back onto the box, every place has its format again; a break's LF
        // goes with its CR.
        ScratchBox again;
        again.setFormattedText({source, runs});
        ASSERT_EQ(again.text(), box.text()) << source;
        for (int k = 0; k < box.length(); ++k) {
            const bool breakEnd = box.text()[k] == '\n' && k > 0 && box.text()[k - 1] == '\r';
            if (!breakEnd) {
                EXPECT_EQ(again.colourAt(k), box.colourAt(k)) << source << " @" << k;
            }
        }
    }
}

} // namespace
