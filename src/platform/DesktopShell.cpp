#include "platform/DesktopShell.h"

#include <QDesktopServices>
#include <QProcess>

bool DesktopShell::openFile(const QString& path) {
    // A local path always goes through a file URL, never through a command line.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShell::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}
