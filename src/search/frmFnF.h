#pragma once

#include <QMdiSubWindow>

class QLabel;
class QLineEdit;
class QPushButton;

// The Find in Files dialog, a child window of the main window's MDI area.
class frmFnF : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit frmFnF(QWidget* parent = nullptr);

    QLineEdit* txtFind() const { return findText; }
    QPushButton* cmdFind() const { return findButton; }
    QPushButton* cmdCancel() const { return cancelButton; }

Q_SIGNALS:
    // The "Find in Files" button, with the text as typed.
    void findRequested(const QString& text);

private:
    void cmdFind_Click();
    void cmdCancel_Click();

    QLineEdit* findText;
    QPushButton* findButton;
    QPushButton* cancelButton;
};
