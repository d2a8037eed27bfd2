#pragma once

#include "documents/DocumentFrame.h"
#include "modbuild/OutputPane.h"
#include "modbuild/SourceOpener.h"
#include "workspace/NodeView.h"
#include "workspace/WorkspaceHost.h"

#include <QMdiArea>
#include <QStringList>
#include <QWidget>

// Small stand-ins for what the main window hands the commands, so the
// commands run without it.
namespace test_support {

class RecordingOutputPane : public modbuild::OutputPane {
public:
    void clear() override {
        lines.clear();
        styles.clear();
    }
    void appendLine(const QString& text) override {
        appendStyledLine(text, modbuild::LineStyle::Plain);
    }
    void appendFailedLine(const QString& text) override {
        appendStyledLine(text, modbuild::LineStyle::Failed);
    }
    void appendStyledLine(const QString& text, modbuild::LineStyle style) override {
        lines << text;
        styles << style;
    }
    int lineCount() const override { return int(lines.size()); }
    void setLineStyle(int index, modbuild::LineStyle style) override { styles[index] = style; }
    void setLineText(int index, const QString& text) override { lines[index] = text; }
    void insertLine(int index, const QString& text) override {
        lines.insert(index, text);
        styles.insert(index, modbuild::LineStyle::Plain);
    }
    void removeLines(int index, int count) override {
        lines.remove(index, count);
        styles.remove(index, count);
    }
    void showBuildResult(const QString& text, bool isFailure) override {
        result = text;
        resultFailed = isFailure;
    }
    int currentLine() const override { return current; }
    void setCurrentLine(int index) override { current = index; }
    // The lines shown in that style.
    QStringList linesIn(modbuild::LineStyle style) const;
    QStringList failedLines() const { return linesIn(modbuild::LineStyle::Failed); }

    QStringList lines;
    QList<modbuild::LineStyle> styles;
    QString result;
    bool resultFailed = false;
    int current = -1;
};

// The files and lines asked to be opened, as "path:line".
class RecordingSourceOpener : public modbuild::SourceOpener {
public:
    void openAtLine(const QString& path, int line) override {
        opened << path + ':' + QString::number(line);
    }
    QStringList opened;
};

// The nodes as shown, in order; the current node is chosen by key.
class RecordingNodeView : public workspace::NodeView {
public:
    void clear() override { nodes.clear(); }
    void append(const std::vector<workspace::TreeNode>& added, size_t from) override {
        nodes.insert(nodes.end(), added.begin() + qsizetype(from), added.end());
    }
    QString currentKey() const override { return current; }
    QStringList keys() const;

    std::vector<workspace::TreeNode> nodes;
    QString current;
};

// A bare window with an MDI area, shown on the offscreen platform.
class FakeDocumentFrame : public documents::DocumentFrame {
public:
    FakeDocumentFrame();
    QMdiArea& documentArea() override { return area; }
    QWidget& dialogParent() override { return window; }
    void documentSelectionChanged() override { ++selectionChanges; }

    QWidget window;
    QMdiArea area{&window};
    int selectionChanges = 0;
};

class FakeWorkspaceHost : public workspace::WorkspaceHost {
public:
    QWidget& dialogParent() override { return window; }
    void openLater(const QString& path, int caretPos) override {
        openedPath = path;
        openedCaretPos = caretPos;
    }

    QWidget window;
    QString openedPath;
    int openedCaretPos = -1;
};

} // namespace test_support
