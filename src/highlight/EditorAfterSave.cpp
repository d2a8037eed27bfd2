#include "highlight/EditorAfterSave.h"

#include "editor/srcText.h"
#include "highlight/AfterSave.h"

#include <QPointer>
#include <QWidget>

namespace highlight {

namespace {

// The window may be closed while its editor is still being re-coloured.
class EditorDocument : public SavedDocument {
public:
    EditorDocument(QWidget& window, srcText& code) : window(&window), code(&code) {}

    QString caption() const override { return window ? window->windowTitle() : QString(); }
    void setCaption(const QString& caption) override {
        if (window)
            window->setWindowTitle(caption);
    }
    void recolourByParts(Part part, std::function<void()> ended) override {
        if (code)
            code->RecolourThroughRtf(std::move(part), std::move(ended));
    }

private:
    QPointer<QWidget> window;
    QPointer<srcText> code;
};

} // namespace

void recolourAfterSave(QWidget& window, srcText& code, const QString& syntaxPath) {
    recolourSavedDocument(std::make_shared<EditorDocument>(window, code), syntaxPath);
}

} // namespace highlight
