#include "EditorTestSupport.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace editor_test {

QStringList runsOf(const rtf::Document& document) {
    QStringList out;
    for (const rtf::Run& run : document.runs)
        out << QStringLiteral("%1@%2/%3")
                   .arg(run.text)
                   .arg(run.format.colour)
                   .arg(run.format.backColour);
    return out;
}

namespace {

// The colour at every position, a line break's at both of its.
QVector<qint64> coloursOf(const editor::RichTextBox& box) {
    QVector<qint64> out;
    for (const rtf::Run& run : box.content().runs)
        for (QChar c : run.text)
            out.insert(out.size(), c == QLatin1Char('\n') ? 2 : 1, run.format.colour);
    return out;
}

int positionOf(const srcText& control, const QString& what, int occurrence) {
    const QString text = control.Text();
    int at = -1;
    for (int i = 0; i <= occurrence; ++i)
        at = text.indexOf(what, at + 1);
    return at;
}

} // namespace

qint64 colourAt(const editor::RichTextBox& box, int position) {
    const QVector<qint64> colours = coloursOf(box);
    return position >= 0 && position < colours.size() ? colours[position] : -3;
}

qint64 colourOf(const srcText& control, const QString& what, int occurrence) {
    const int at = positionOf(control, what, occurrence);
    return at < 0 ? -3 : colourAt(*control.RTFBox(), at);
}

qint64 uniformColourOf(const srcText& control, const QString& what, int occurrence) {
    const int at = positionOf(control, what, occurrence);
    if (at < 0)
        return -3;
    const QVector<qint64> colours = coloursOf(*control.RTFBox());
    if (at + what.size() > colours.size())
        return -3;
    for (int i = 1; i < what.size(); ++i)
        if (colours[at + i] != colours[at])
            return -2;
    return colours[at];
}

bool waitForPass(const srcText& control, int timeoutMs) {
    return test_support::waitUntil([&] { return !control.PassRunning(); }, timeoutMs);
}

ControlFixture::ControlFixture() : control(std::make_unique<srcText>()) {
    control->setObjectName(QStringLiteral("Code1"));
    control->setKeywordFolder(dir.path());
    writeKeywordFile(QStringLiteral("tarnwix.stx"), "*int*char*void*return*both*");
    writeKeywordFile(QStringLiteral("C_Black.txt"), "*printf*both*");
    control->resize(600, 400);
    control->show();
}

void ControlFixture::writeKeywordFile(const QString& name, const QByteArray& contents) {
    writeFile(name, contents);
}

QString ControlFixture::writeFile(const QString& name, const QByteArray& contents) {
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(contents);
    return path;
}

void ControlFixture::setColouredC(const QString& text) {
    control->setText(text);
    control->ColourDocument(6);
    waitForPass(*control);
    control->setSelStart(0);
}

} // namespace editor_test
