#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

/// The desktop shell: opening a file or address with its default handler and
/// starting a program by path.
class Shell {
public:
    virtual ~Shell() = default;
    /// Opens a local file with the application the desktop associates with it.
    virtual bool openFile(const QString& path) = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    /// Starts a program detached, with an argument list (never a command line).
    virtual bool startProgram(const QString& program, const QStringList& arguments = {}) = 0;
};
