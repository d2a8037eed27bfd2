// What goes to paper: read off a printer whose painting is recorded.
#include "EditorTestSupport.h"
#include "editor/EditorView.h"
#include "editor/EditorZoom.h"
#include "editor/TabWidth.h"

#include <QBuffer>
#include <QPaintEngine>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace editor_test;

namespace {

// The text drawn and where, in the printer's pixels.
struct DrawnText {
    QString text;
    QPointF at;
    // As the text item gives it. The position goes through the painter's transform but the width
    // does not, so the two compare directly as long as the transform does not scale.
    double width;
    double pointSize;
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // A false here would make QPainter's begin fail, and nothing would be drawn.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        drawn.push_back(
            {item.text(), state->transform().map(at), item.width(), item.font().pointSizeF()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> drawn;
};

// A PDF writer's pages, resolution and margins, painted by the recorder.
class RecordingPrinter : public QPdfWriter {
public:
    explicit RecordingPrinter(QIODevice* out) : QPdfWriter(out) {}
    // QPainter asks its device for the engine, so this sends the painting to the recorder while
    // page size and resolution still come from the PDF writer.
    QPaintEngine* paintEngine() const override { return &engine; }
    // Matches a whole drawn item, not a part of one. The pointer goes into the recorder's vector
    // and holds until more text is drawn.
    const DrawnText* find(const QString& text) const {
        for (const DrawnText& d : engine.drawn)
            if (d.text == text)
                return &d;
        return nullptr;
    }

    // Mutable because paintEngine() is const but must hand out a pointer that can be painted
    // through.
    mutable RecordingEngine engine;
};

TEST(Printing, TabsStopEveryTabWidthOfTheTextsFontWhateverTheZoom) {
    ControlFixture f;
    auto* view = new editor::EditorView(*f.control);
    editor::ViewOptions options;
    options.font = QFont(QStringLiteral("Courier New"));
    options.font.setPointSizeF(10);
    view->apply(options);
    // "abcd" gives the left edge and the width of a column. A tab goes to the next stop, so "x"
    // and "y" both start at column 4 with width 4, although "ab" stands before the second tab; "z"
    // starts at column 8.
    f.setColouredC("abcd\n\tx\nab\ty\n\t\tz\n");
    for (int width : {4, 8}) {
        editor::setTabWidth(width);
        view->applyTabWidth();
        for (int zoom : {0, 3}) {
            SCOPED_TRACE(testing::Message() << "tab width " << width << ", zoom " << zoom);
            view->zoom().reset();
            for (int i = 0; i < zoom; ++i)
                view->zoom().zoomIn();
            QBuffer pdf;
            pdf.open(QIODevice::WriteOnly);
            // A new printer each round, or find() would return the text of an earlier one.
            RecordingPrinter printer(&pdf);
            ASSERT_TRUE(f.control->SelPrint(&printer));
            const DrawnText* word = printer.find("abcd");
            ASSERT_NE(word, nullptr) << "nothing printed";
            EXPECT_DOUBLE_EQ(word->pointSize, 10) << "the text's size, not the view's";
            const double left = word->at.x(), column = word->width / 4;
            struct {
                const char* text;
                int columns;
            } expected[] = {{"x", width}, {"y", width}, {"z", 2 * width}};
            for (const auto& e : expected) {
                const DrawnText* after = printer.find(e.text);
                ASSERT_NE(after, nullptr) << e.text;
                EXPECT_NEAR(after->at.x() - left, e.columns * column, 1.0) << e.text;
            }
        }
    }
    // The tab width is not held by this view, so it is set to 4 again for the tests that follow.
    editor::setTabWidth(4);
}

} // namespace
