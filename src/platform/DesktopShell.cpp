#include "platform/DesktopShell.h"

#include "platform/FileNames.h"

#include <QDesktopServices>
#include <QProcess>

bool DesktopShell::openFile(const QString& path) {
    // A local path always goes through a file URL, never through a command
    // line; the URL names the file's own bytes, also when they are not UTF-8.
    return QDesktopServices::openUrl(FileNames::url(path));
}

bool DesktopShell::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}
