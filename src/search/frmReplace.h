#pragma once

#include "search/TextSearch.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The Replace dialog: it stays open beside the document while the user goes
// from match to match. Enter finds the next match; Escape closes.
class frmReplace : public QDialog {
    Q_OBJECT
public:
    explicit frmReplace(QWidget* parent = nullptr);

    QLineEdit* txtFind() const { return findText; }
    QLineEdit* txtReplace() const { return replaceText; }
    QCheckBox* chkMatchCase() const { return matchCase; }
    QCheckBox* chkWholeWord() const { return wholeWord; }
    QPushButton* cmdFindNext() const { return findNextButton; }
    QPushButton* cmdReplace() const { return replaceButton; }
    QPushButton* cmdReplaceAll() const { return replaceAllButton; }

    search::SearchOptions options() const;

Q_SIGNALS:
    void findNextRequested();
    void replaceRequested();
    void replaceAllRequested();

private:
    QLineEdit* findText;
    QLineEdit* replaceText;
    QCheckBox* matchCase;
    QCheckBox* wholeWord;
    QPushButton* findNextButton;
    QPushButton* replaceButton;
    QPushButton* replaceAllButton;
};
