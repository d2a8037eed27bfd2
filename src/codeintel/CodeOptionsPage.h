#pragma once

#include "commands/OptionsPage.h"

#include <QPointer>

class QLabel;
class QLineEdit;
struct CodeSettings;

namespace codeintel {

class ClangdSession;

// The Code Intelligence page of Options: which clangd runs (empty: the one
// on PATH). A changed program takes over at once from the server running.
class CodeOptionsPage : public commands::OptionsPage {
public:
    CodeOptionsPage(CodeSettings& settings, ClangdSession& session);

    QString title() const override;
    QWidget* createPage(QWidget* parent) override;
    bool apply() override;

    QLineEdit* clangdField() const { return txtClangd; }

private:
    CodeSettings& settings;
    ClangdSession& session;
    QPointer<QLineEdit> txtClangd;
    QPointer<QLabel> lblProblem;
};

} // namespace codeintel
