#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;
class QPrinter;

namespace platform {

enum class MsgIcon { None, Information, Question, Exclamation, Critical };
// YesNoEscapeCancel shows Yes and No, but Escape and the box's close button
// answer Cancel: a question whose No loses something must not be answered by
// a key meant to back out. SaveDontSaveCancel shows Save, Don't Save and
// Cancel, answering Yes, No and Cancel; Escape answers Cancel.
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, YesNoEscapeCancel, SaveDontSaveCancel };
enum class MsgResult { OK, Cancel, Yes, No };

// A file dialog as the program asks for it. The filter uses the "Text|pattern"
// form with "|" between description and pattern and between entries
// ("Source Files (*.c, *.h)|*.c;*.h|All Files (*.*)|*.*").
struct FileDialogRequest {
    QString title;
    QString filter;
    QString initialDir;
    QString fileName;
    bool multiSelect = false;
    int selectedFilter = 0; // the filter shown first, counting from 0
};

// accepted is false when the user cancelled. paths holds the chosen full paths
// in the order the dialog gives them (one entry unless multiSelect).
struct FileDialogResult {
    bool accepted = false;
    QStringList paths;
};

// Every message box and common dialog of the program goes through this
// service, so tests can answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult messageBox(QWidget* parent, const QString& text, MsgButtons buttons,
                                 MsgIcon icon, const QString& title) = 0;
    virtual FileDialogResult openFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual FileDialogResult saveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // A folder: its path in paths; title and initialDir are used.
    virtual FileDialogResult chooseFolder(QWidget* parent, const FileDialogRequest& request) = 0;
    // Both answer false when cancelled; on true the printer holds the choice.
    virtual bool printDialog(QWidget* parent, QPrinter* printer) = 0;
    virtual bool pageSetupDialog(QWidget* parent, QPrinter* printer, const QString& title) = 0;
};

// The service in use; the production dialogs unless a test installed others.
Dialogs& dialogs();
// Installs a replacement and returns the previous one (nullptr restores the
// production dialogs).
std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> replacement);

// "A|x|B|y" to the Qt form "A (x);;B (y)" (patterns separated by blanks).
QString qtFilterFromPipeFilter(const QString& pipeFilter);

} // namespace platform
