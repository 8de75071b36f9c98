#include "platform/gui/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QWidget* dialogParent() {
    return QApplication::activeWindow();
}

QMessageBox::Icon toQt(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Critical:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(Dialogs::Buttons buttons) {
    switch (buttons) {
    case Dialogs::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Dialogs::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Dialogs::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Dialogs::Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case Dialogs::Buttons::ReplaceAddCancel:
        return QMessageBox::Cancel; // Replace and Add are buttons of our own
    case Dialogs::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QString startPath(const Dialogs::FileRequest& request) {
    QString folder = request.initialFolder.isEmpty() ? QDir::homePath() : request.initialFolder;
    if (request.fileName.isEmpty())
        return folder;
    return QDir(folder).filePath(request.fileName);
}

std::optional<Dialogs::FileChoice> runFileDialog(const Dialogs::FileRequest& request,
                                                 QFileDialog::AcceptMode mode) {
    QFileDialog dialog(dialogParent(), request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Replacing an existing file is the caller's business.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtDialogs::toQtFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = std::clamp(request.filterIndex, 1, int(filters.size()));
        dialog.selectNameFilter(filters[index - 1]);
    }
    const QString start = startPath(request);
    const bool isPattern = request.fileName.contains(QLatin1Char('*'));
    dialog.setDirectory(QFileInfo(start).isDir() ? start : QFileInfo(start).absolutePath());
    if (!request.fileName.isEmpty() && !isPattern)
        dialog.selectFile(request.fileName);
    if (isPattern && filters.isEmpty())
        dialog.setNameFilter(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    Dialogs::FileChoice choice;
    choice.path = QDir::toNativeSeparators(dialog.selectedFiles().first());
    choice.filterIndex = filters.isEmpty() ? 1 : int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return choice;
}

} // namespace

QStringList QtDialogs::toQtFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that already ends in its patterns ("MP3 Playlists
        // (*.M3U)") shows them once.
        const QString listed = QStringLiteral("(%1)").arg(patterns);
        if (parts[i].trimmed().endsWith(listed, Qt::CaseInsensitive))
            result.append(parts[i].trimmed());
        else
            result.append(QStringLiteral("%1 %2").arg(parts[i], listed));
    }
    return result;
}

Dialogs::Answer QtDialogs::message(const QString& text, const QString& title, Icon icon, Buttons buttons) {
    QMessageBox box(toQt(icon), title, text, toQt(buttons), dialogParent());
    QAbstractButton* replace = nullptr;
    QAbstractButton* add = nullptr;
    if (buttons == Buttons::ReplaceAddCancel) {
        // In this order, and Enter chooses neither: a rescan never replaces
        // or duplicates a disk's songs by accident.
        replace = box.addButton(QStringLiteral("&Replace"), QMessageBox::AcceptRole);
        add = box.addButton(QStringLiteral("&Add"), QMessageBox::AcceptRole);
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    }
    const int pressed = box.exec();
    if (replace && box.clickedButton() == replace)
        return Answer::Replace;
    if (add && box.clickedButton() == add)
        return Answer::Add;
    switch (pressed) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    default:
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title,
                                        const QString& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<Dialogs::FileChoice> QtDialogs::openFile(const FileRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<Dialogs::FileChoice> QtDialogs::saveFile(const FileRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<QString> QtDialogs::browseFolder(const QString& title, const QString& initialFolder) {
    const QString folder = QFileDialog::getExistingDirectory(dialogParent(), title, initialFolder);
    if (folder.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(folder);
}

void QtDialogs::beep() {
    QApplication::beep();
}
