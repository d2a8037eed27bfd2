#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Go to Line: the current line, ready to be typed over, and the range. Enter
// goes; a number past either end goes to that end; text that is no number
// is refused with a word and the dialog stays. While the text is still going
// in (moreToCome), a number past the lines in so far is kept as it is: the
// jump waits for the rest.
class frmGoToLine : public QDialog {
    Q_OBJECT
public:
    frmGoToLine(int currentLine, int lineCount, bool moreToCome, QWidget* parent = nullptr);

    QLineEdit* txtLine() const { return lineText; }
    QLabel* lblProblem() const { return problem; }
    QPushButton* cmdGo() const { return goButton; }
    // The line chosen, once accepted.
    int chosenLine() const { return chosen; }

    void accept() override;

private:
    int lineCount;
    bool moreToCome;
    int chosen = 0;
    QLineEdit* lineText;
    QLabel* problem;
    QPushButton* goButton;
};
