#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace platform {

namespace {

QMessageBox::StandardButtons qtButtons(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK:
        return QMessageBox::Ok;
    case MsgButtons::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoEscapeCancel:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::SaveDontSaveCancel:
        return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

class QtDialogs : public Dialogs {
public:
    MsgResult messageBox(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                         const QString& title) override {
        QMessageBox box(qtIcon(icon), title, text, qtButtons(buttons), parent);
        if (buttons == MsgButtons::YesNoEscapeCancel) {
            // A Cancel that only Escape and the close button reach.
            QAbstractButton* cancel = box.addButton(QMessageBox::Cancel);
            cancel->hide();
            box.setEscapeButton(cancel);
        }
        if (buttons == MsgButtons::SaveDontSaveCancel) {
            box.button(QMessageBox::Discard)->setText(QStringLiteral("Don't Save"));
            box.setDefaultButton(QMessageBox::Save);
            box.setEscapeButton(QMessageBox::Cancel);
        }
        switch (box.exec()) {
        case QMessageBox::Yes:
        case QMessageBox::Save:
            return MsgResult::Yes;
        case QMessageBox::No:
        case QMessageBox::Discard:
            return MsgResult::No;
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        default:
            return buttons == MsgButtons::YesNo ? MsgResult::No
                   : buttons == MsgButtons::YesNoEscapeCancel ||
                           buttons == MsgButtons::SaveDontSaveCancel
                       ? MsgResult::Cancel
                       : MsgResult::OK;
        }
    }

    FileDialogResult openFile(QWidget* parent, const FileDialogRequest& request) override {
        FileDialogResult result;
        const QString filter = qtFilterFromPipeFilter(request.filter);
        QString selected = filter.split(QStringLiteral(";;")).value(request.selectedFilter);
        if (request.multiSelect) {
            result.paths = QFileDialog::getOpenFileNames(parent, request.title, request.initialDir,
                                                         filter, &selected);
        } else {
            const QString path = QFileDialog::getOpenFileName(
                parent, request.title, request.initialDir, filter, &selected);
            if (!path.isEmpty())
                result.paths << path;
        }
        result.accepted = !result.paths.isEmpty();
        return result;
    }

    FileDialogResult saveFile(QWidget* parent, const FileDialogRequest& request) override {
        FileDialogResult result;
        QString start = request.initialDir;
        if (!request.fileName.isEmpty())
            start = start.isEmpty() ? request.fileName : start + "/" + request.fileName;
        const QString filter = qtFilterFromPipeFilter(request.filter);
        QString selected = filter.split(QStringLiteral(";;")).value(request.selectedFilter);
        const QString path =
            QFileDialog::getSaveFileName(parent, request.title, start, filter, &selected);
        if (!path.isEmpty())
            result.paths << path;
        result.accepted = !result.paths.isEmpty();
        return result;
    }

    FileDialogResult chooseFolder(QWidget* parent, const FileDialogRequest& request) override {
        FileDialogResult result;
        const QString path =
            QFileDialog::getExistingDirectory(parent, request.title, request.initialDir);
        if (!path.isEmpty())
            result.paths << path;
        result.accepted = !result.paths.isEmpty();
        return result;
    }

    bool printDialog(QWidget* parent, QPrinter* printer) override {
        QPrintDialog dialog(printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    bool pageSetupDialog(QWidget* parent, QPrinter* printer, const QString& title) override {
        QPageSetupDialog dialog(printer, parent);
        dialog.setWindowTitle(title);
        return dialog.exec() == QDialog::Accepted;
    }
};

std::unique_ptr<Dialogs>& current() {
    static std::unique_ptr<Dialogs> service = std::make_unique<QtDialogs>();
    return service;
}

} // namespace

Dialogs& dialogs() {
    return *current();
}

std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> replacement) {
    std::unique_ptr<Dialogs> previous = std::move(current());
    current() = replacement ? std::move(replacement) : std::make_unique<QtDialogs>();
    return previous;
}

QString qtFilterFromPipeFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split('|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        // "*.*" means every file, as Windows reads it; here it would skip
        // names without a dot (Makefile, a built tool).
        for (QString& pattern : patterns)
            if (pattern.trimmed() == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        // The name often shows its patterns already ("Executables (*.exe)");
        // the dialog shows them once, as it reads them.
        QString name = parts[i].trimmed();
        if (name.endsWith(')') && name.lastIndexOf('(') > 0)
            name = name.left(name.lastIndexOf('(')).trimmed();
        entries << name + " (" + patterns.join(' ') + ")";
    }
    return entries.join(";;");
}

} // namespace platform
